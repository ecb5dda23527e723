#pragma once
#include <string_view>

namespace dw {

// The diagnostic log: one line per call, to the console and, once a file is
// set, to that file as well. Safe to call before anything else is set up.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);

    // Also writes every later line to this file (appending).
    static void ToFile(std::string_view path);
    // Lines below warning level are dropped (tests and the headless runner keep the console quiet).
    static void SetQuiet(bool quiet);
};

}  // namespace dw
