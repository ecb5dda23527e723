#pragma once
#include <CLI/CLI.hpp>

#include <optional>

namespace tools {

// Parses the game's or a tool's command line, the same for all: --help prints the
// usage and the tool exits 0; a mistake prints what is wrong and exits 2.
// Nothing when the tool should go on.
inline std::optional<int> ParseOrExit(CLI::App& cli, int argc, char** argv) {
    constexpr int kBadCommandLine = 2;
    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return kBadCommandLine;
    }
    return std::nullopt;
}

}  // namespace tools
