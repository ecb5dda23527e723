#pragma once

namespace dw {

// The program's exit codes, which scripts, tools and tests read.
struct ExitCode {
    static constexpr int kOk = 0;
    static constexpr int kOutputLost = 1;      // a file the run was asked to write could not be written
    static constexpr int kBadCommandLine = 2;  // a flag is missing, malformed or conflicts with another
    static constexpr int kBrokenContent = 3;   // the content (or a replay) cannot be loaded
};

}  // namespace dw
