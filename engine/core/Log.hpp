#pragma once
#include <string_view>

namespace dw {

// The diagnostic log: one line per call, to the console and, once a file is
// set, to that file as well. Safe to call before anything else is set up.
// Routine events (a sound played) go at debug level, which is dropped unless
// the environment says DEEPWAKE_LOG=debug.
class Log {
public:
    static constexpr int kRunsKept = 3;  // log files of this many runs, the newest included

    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // An info line for the log file only, for what the console already shows another way (the RESULT line).
    static void InfoToFile(std::string_view message);
    // Whether debug lines are kept: a caller that builds its line skips the work when not.
    static bool DebugEnabled();

    // Writes every later line to this file as well, started afresh. The files
    // of the runs before move aside first: name.log becomes name.1.log, and so
    // on, so that the last kRunsKept runs are kept. A later call replaces the
    // file; an empty path ends writing to a file.
    static void ToFile(std::string_view path);
    // Lines below warning level are dropped (tests and the headless runner keep the console quiet).
    static void SetQuiet(bool quiet);
};

}  // namespace dw
