#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace dw::test {

struct ShellOutput {
    int exitCode;     // -1 when the command did not exit normally
    std::string out;  // standard output and standard error
};

// Runs a shell command and waits for it.
inline ShellOutput Shell(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    std::string out;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace dw::test
