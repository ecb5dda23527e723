#pragma once
#include <filesystem>
#include <optional>
#include <vector>

namespace dw {

// Finds the game's content from the running program's own folder, never from
// where the sources were, so that a build tree, an installed tree and a moved
// copy of either all run. The places looked at, in order:
//   <program folder>/content          a build tree (a link to the sources' content) or an unpacked folder
//   <program folder>/<kFromProgram>   an installed tree (bin/ beside share/deepwake/)
//   <program folder>/../content       programs one folder below a build tree (tests, benchmarks)
// A content folder is one that holds project.json.
class ContentLookup {
public:
    static const char* const kFromProgram;  // the installed layout, from the program's folder to the content

    static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& programFolder);
    static std::optional<std::filesystem::path> Find(const std::filesystem::path& programFolder);
    // The folder of the running program; the working folder when SDL cannot tell.
    static std::filesystem::path ProgramFolder();
};

}  // namespace dw
