#include "engine/core/CrashReport.hpp"

#ifndef __EMSCRIPTEN__
#include <execinfo.h>
#endif
#include <fcntl.h>
#include <signal.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <system_error>

namespace dw {
namespace {

constexpr std::size_t kPathBytes = 4096;
constexpr std::size_t kLineBytes = 240;  // a log line longer than this is cut in a report
constexpr int kLinesKept = 24;
constexpr std::array<int, 5> kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Fixed buffers the handler reads; filled only outside it.
char folderPath[kPathBytes];
char about[1024];
char doing[256];
char keptTemporary[kPathBytes];
char keptTarget[kPathBytes];
char lines[kLinesKept][kLineBytes];
std::atomic<int> nextLine{0};
std::mutex noteLock;
struct sigaction previous[kFatalSignals.size()];
std::atomic<bool> crashing{false};

void CopyInto(char* into, std::size_t size, std::string_view text) {
    const std::size_t n = std::min(size - 1, text.size());
    std::memcpy(into, text.data(), n);
    into[n] = '\0';
}

// Appends text to the string in out (size bytes in all), cutting what does not fit.
void Append(char* out, std::size_t size, const char* text) {
    std::size_t at = std::strlen(out);
    while (*text && at + 1 < size) out[at++] = *text++;
    out[at] = '\0';
}

void Put(int fd, const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t wrote = ::write(fd, text, left);
        if (wrote <= 0) return;
        text += wrote;
        left -= static_cast<std::size_t>(wrote);
    }
}

// A page has neither glibc's unwinder nor a stack of its own for a handler: a trap there aborts the
// program, and the browser's console shows its stack.
#ifndef __EMSCRIPTEN__
constexpr int kFramesKept = 64;
// Room to run on when the stack itself has overflowed.
alignas(16) char alternateStack[64 * 1024];

void PutBacktrace(int fd) {
    Put(fd, "\nbacktrace:\n");
    void* frames[kFramesKept];
    const int count = ::backtrace(frames, kFramesKept);
    ::backtrace_symbols_fd(frames, count, fd);
}

void ReadyTheHandler() {
    // The first backtrace loads the unwinder; in the handler it would allocate.
    void* frames[1];
    ::backtrace(frames, 1);
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);
}
#else
void PutBacktrace(int) {}
void ReadyTheHandler() {}
#endif

// Decimal digits of value, at least width of them, into out (which holds 24 bytes).
void Digits(char* out, long long value, int width) {
    char reversed[24];
    int n = 0;
    const bool negative = value < 0;
    unsigned long long left = negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        reversed[n++] = static_cast<char>('0' + left % 10);
        left /= 10;
    } while (left > 0 && n < 22);
    while (n < width && n < 22) reversed[n++] = '0';
    int at = 0;
    if (negative) out[at++] = '-';
    while (n > 0) out[at++] = reversed[--n];
    out[at] = '\0';
}

// YYYYMMDD-HHMMSS in UTC, from the civil calendar by hand: gmtime is not async-signal-safe.
void Stamp(char* out, std::time_t now) {
    const long long days = now / 86400;
    const long long seconds = now % 86400;
    const long long z = days + 719468;
    const long long era = z / 146097;
    const long long dayOfEra = z - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    char part[24];
    out[0] = '\0';
    const long long fields[] = {year, month, day, -1, seconds / 3600, seconds / 60 % 60, seconds % 60};
    const int widths[] = {4, 2, 2, 0, 2, 2, 2};
    for (int i = 0; i < 7; ++i) {
        if (fields[i] < 0) {
            Append(out, 32, "-");
            continue;
        }
        Digits(part, fields[i], widths[i]);
        Append(out, 32, part);
    }
}

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV (a bad memory access)";
        case SIGBUS: return "SIGBUS (a bad memory access)";
        case SIGFPE: return "SIGFPE (an arithmetic fault)";
        case SIGILL: return "SIGILL (an illegal instruction)";
        case SIGABRT: return "SIGABRT (the program aborted)";
    }
    return "a fatal signal";
}

void WriteReport(int signal) {
    char stamp[32];
    Stamp(stamp, std::time(nullptr));
    char path[kPathBytes + 64];
    path[0] = '\0';
    for (const char* part : {static_cast<const char*>(folderPath), "/crash-", static_cast<const char*>(stamp), ".txt"}) {
        Append(path, sizeof path, part);
    }
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    Put(fd, "Deepwake stopped on ");
    Put(fd, SignalName(signal));
    Put(fd, " at ");
    Put(fd, stamp);
    Put(fd, " UTC\n");
    Put(fd, about);
    Put(fd, "doing: ");
    Put(fd, doing[0] ? doing : "starting up");
    Put(fd, "\n");
    if (keptTemporary[0] && ::rename(keptTemporary, keptTarget) == 0) {
        Put(fd, "recording: ");
        Put(fd, keptTarget);
        Put(fd, " (to the last second)\n");
    }
    PutBacktrace(fd);
    Put(fd, "\nlast log lines:\n");
    const int next = nextLine.load();
    for (int i = std::max(0, next - kLinesKept); i < next; ++i) {
        Put(fd, lines[i % kLinesKept]);
        Put(fd, "\n");
    }
    ::fsync(fd);
    ::close(fd);
}

void OnFatalSignal(int signal, siginfo_t* info, void* context) {
    // A second fault while writing the report goes straight on to the default end.
    if (!crashing.exchange(true)) WriteReport(signal);
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
        if (kFatalSignals[i] != signal) continue;
        const struct sigaction& before = previous[i];
        if ((before.sa_flags & SA_SIGINFO) && before.sa_sigaction) {
            before.sa_sigaction(signal, info, context);
            return;
        }
        if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN && before.sa_handler) {
            before.sa_handler(signal);
            return;
        }
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

std::string About() {
    std::string text = std::string("version: ") + DEEPWAKE_VERSION + "\nbuild: ";
#if defined(__clang__)
    text += "clang ";
#elif defined(__GNUC__)
    text += "gcc ";
#endif
    text += __VERSION__;
#ifdef NDEBUG
    text += ", optimised";
#endif
#ifdef DEEPWAKE_ASSERTS
    text += ", with asserts";
#endif
    struct utsname system {};
    if (::uname(&system) == 0) {
        text += std::string("\nsystem: ") + system.sysname + " " + system.release + " " + system.version + " " + system.machine;
    }
    return text + "\n";
}

}  // namespace

void CrashReport::Install(const std::filesystem::path& folder) {
    CopyInto(folderPath, sizeof folderPath, folder.string());
    CopyInto(about, sizeof about, About());
    ReadyTheHandler();
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_sigaction = OnFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        struct sigaction before {};
        ::sigaction(kFatalSignals[i], &action, &before);
        // Installed twice (a second run in one process), the first handler stays the one to hand on to.
        if (before.sa_sigaction != OnFatalSignal) previous[i] = before;
    }
}

void CrashReport::Doing(std::string_view what) { CopyInto(doing, sizeof doing, what); }

void CrashReport::Note(std::string_view level, std::string_view line) {
    std::lock_guard<std::mutex> hold(noteLock);
    const int slot = nextLine.load() % kLinesKept;
    char* into = lines[slot];
    CopyInto(into, kLineBytes, std::string("[") + std::string(level) + "] " + std::string(line));
    // Published after the line is whole, so the handler reads no half-copied slot but the newest.
    nextLine.fetch_add(1);
}

void CrashReport::KeepOnCrash(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    keptTemporary[0] = '\0';
    CopyInto(keptTarget, sizeof keptTarget, target.string());
    CopyInto(keptTemporary, sizeof keptTemporary, temporary.string());
}

std::filesystem::path CrashReport::Newest(const std::filesystem::path& folder, std::string_view told) {
    std::filesystem::path newest;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kPrefix) || !name.ends_with(".txt") || name <= told) continue;
        if (newest.empty() || name > newest.filename().string()) newest = entry.path();
    }
    return newest;
}

}  // namespace dw
