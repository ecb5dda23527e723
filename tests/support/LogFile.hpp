#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.hpp"
#include "support/TempFolder.hpp"

namespace dw::test {

// Copies every log line of its lifetime into a file, to count what was said.
class LogFile {
public:
    LogFile() { Log::ToFile((folder / "test.log").string()); }
    ~LogFile() { Log::ToFile(""); }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // How many lines so far hold this text.
    int Count(const std::string& text) const {
        std::ifstream in(folder / "test.log");
        int count = 0;
        for (std::string line; std::getline(in, line);) count += line.find(text) != std::string::npos;
        return count;
    }

private:
    TempFolder folder;
};

}  // namespace dw::test
