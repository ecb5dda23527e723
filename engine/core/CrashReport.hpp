#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace dw {

// A short report left in the data folder when the program dies of a fatal signal (a crash, an abort):
// crash-<YYYYMMDD-HHMMSS>.txt with the version, the build, the system, what the game was doing, a
// backtrace and the last log lines. Everything it needs is gathered beforehand, so the signal handler only
// formats into fixed buffers and makes async-signal-safe calls (open, write, rename, close); glibc's
// backtrace is the one call beyond that list, loaded up front so it takes no lock at the crash. The
// handler then hands the signal on (to a sanitizer's own handler, or the default one) so the program
// still dies of it.
class CrashReport {
public:
    static constexpr std::string_view kPrefix = "crash-";

    // Catches the fatal signals from now on, writing reports into folder.
    static void Install(const std::filesystem::path& folder);
    // What the game is doing now ("scene Playing Campaign, level 3"), written into a report.
    static void Doing(std::string_view what);
    // A log line (with its level), kept among the last few for a report.
    static void Note(std::string_view level, std::string_view line);
    // A file being written under a temporary name (a recording), which a crash puts in its place as it is;
    // empty names forget it.
    static void KeepOnCrash(const std::filesystem::path& temporary, const std::filesystem::path& target);
    // The newest report in folder newer than the one named told (a file name; empty: none told yet),
    // or an empty path.
    static std::filesystem::path Newest(const std::filesystem::path& folder, std::string_view told);
};

}  // namespace dw
