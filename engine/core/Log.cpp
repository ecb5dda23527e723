/*
 * Passes messages to one shared spdlog logger and notes them for the crash report. The logger
 * starts with a console sink; setting a file moves older runs' files aside, then adds a second
 * sink, also kept on its own so a line can go to the file alone. The level sits on the logger, so
 * quiet mode thins out console and file together.
 */
#include "engine/core/Log.hpp"

#include "engine/core/CrashReport.hpp"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace dw {
namespace {

spdlog::level::level_enum ChattiestLevel() {
    const char* wanted = std::getenv("DEEPWAKE_LOG");
    return wanted && std::string_view(wanted) == "debug" ? spdlog::level::debug : spdlog::level::info;
}

std::shared_ptr<spdlog::logger>& Logger() {
    // Built on the first call, so a line logged during static initialisation already finds a
    // logger.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto made = std::make_shared<spdlog::logger>("deepwake", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        made->set_pattern("[%l] %v");
        made->set_level(ChattiestLevel());
        // Warnings and errors reach the file at once, so the last words before a crash are kept.
        made->flush_on(spdlog::level::warn);
        return made;
    }();
    return logger;
}

std::shared_ptr<spdlog::sinks::sink>& FileSink() {
    static std::shared_ptr<spdlog::sinks::sink> sink;
    return sink;
}

// name.log for run 0 (this one), name.1.log for the run before, ...
std::filesystem::path RunFile(const std::filesystem::path& file, int run) {
    if (run == 0) return file;
    std::filesystem::path named = file;
    named.replace_filename(file.stem().string() + "." + std::to_string(run) + file.extension().string());
    return named;
}

void MoveOlderRunsAside(const std::filesystem::path& file) {
    std::error_code ignored;
    // Oldest first, so no rename lands on a file still to be moved: with three runs kept,
    // name.2.log is removed, name.1.log becomes name.2.log, then name.log becomes name.1.log.
    std::filesystem::remove(RunFile(file, Log::kRunsKept - 1), ignored);
    for (int run = Log::kRunsKept - 2; run >= 0; --run) {
        if (std::filesystem::exists(RunFile(file, run), ignored)) {
            std::filesystem::rename(RunFile(file, run), RunFile(file, run + 1), ignored);
        }
    }
}

}  // namespace

// The crash report keeps the last lines, whatever the console is quiet about.
void Log::Debug(std::string_view message) {
    if (!DebugEnabled()) return;
    Logger()->debug("{}", message);
    CrashReport::Note("debug", message);
}
bool Log::DebugEnabled() { return Logger()->should_log(spdlog::level::debug); }
void Log::Info(std::string_view message) {
    Logger()->info("{}", message);
    CrashReport::Note("info", message);
}
void Log::InfoToFile(std::string_view message) {
    const std::shared_ptr<spdlog::sinks::sink>& file = FileSink();
    if (!file) return;
    try {
        // Goes straight to the sink, past the logger's level, so quiet mode does not drop it; the
        // logger's flush rule is bypassed too, hence the flush here.
        file->log(spdlog::details::log_msg(Logger()->name(), spdlog::level::info, message));
        file->flush();
    } catch (const spdlog::spdlog_ex&) {
        // A log that cannot be written (a full disk, a size limit) must not stop the run; the logger ignores it too.
    }
}
void Log::Warning(std::string_view message) {
    Logger()->warn("{}", message);
    CrashReport::Note("warning", message);
}
void Log::Error(std::string_view message) {
    Logger()->error("{}", message);
    CrashReport::Note("error", message);
}

void Log::ToFile(std::string_view path) {
    auto& sinks = Logger()->sinks();
    if (FileSink()) {
        // The logger and FileSink both hold the sink; once both let go, its file is closed before
        // the renames below.
        std::erase(sinks, FileSink());
        FileSink().reset();
    }
    if (path.empty()) return;
    try {
        MoveOlderRunsAside(std::filesystem::path(path));
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(std::string(path), true);
        // The logger's pattern was set before this sink joined, so it needs its own.
        sink->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        sinks.push_back(sink);
        FileSink() = sink;
    } catch (const spdlog::spdlog_ex& e) {
        Logger()->warn("cannot write the log file {}: {}", path, e.what());
    }
}

void Log::SetQuiet(bool quiet) { Logger()->set_level(quiet ? spdlog::level::warn : ChattiestLevel()); }

}  // namespace dw
