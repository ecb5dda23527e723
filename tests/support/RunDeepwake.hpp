#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace dw::test {

struct RunOutput {
    int exitCode;
    std::string result;  // the RESULT line without its wall time

    // A number of the RESULT line ("coins", "level"); -1 when it is missing.
    int Value(const std::string& key) const {
        std::size_t at = result.find(" " + key + "=");
        return at == std::string::npos ? -1 : std::stoi(result.substr(at + key.size() + 2));
    }
};

// Runs the game program with these arguments (headless ones, for tests) and reads its RESULT line.
inline RunOutput Deepwake(const std::string& args) {
    std::string command = std::string(DEEPWAKE_APP_PATH) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    int status = pclose(pipe);
    std::size_t start = out.find("RESULT ");
    std::string result = start == std::string::npos ? std::string() : out.substr(start, out.find('\n', start) - start);
    // The wall time differs from run to run; what follows it (an endless run's sea) does not.
    const std::size_t wall = result.find(" wall_ms=");
    if (wall != std::string::npos) result.erase(wall, result.find(' ', wall + 1) - wall);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, result};
}

}  // namespace dw::test
