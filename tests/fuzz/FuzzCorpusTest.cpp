/*
 * Feeds every kept fuzz input to FuzzInputs::Run, one test per target name, and fails for each one
 * that lets a std::exception out. Inputs gathers the files by target and Contents loads them as
 * raw bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/fuzz/FuzzInputs.hpp"

namespace dw {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = DEEPWAKE_SOURCE_DIR;

std::string Contents(const fs::path& file) {
    // Binary mode keeps line endings and control bytes as they are on disk; a translated input
    // might no longer take the path it was kept for.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The target's seeds, every input a fuzzer crashed on (kept so the fault stays fixed) and, for
// scenes, the game's own content files.
std::vector<fs::path> Inputs(const std::string& target) {
    std::vector<fs::path> folders = {kSource / "tools/fuzz/corpus" / target, kSource / "tools/fuzz/regressions" / target};
    if (target == "scene") {
        folders.push_back(kSource / "content/scenes");
        folders.push_back(kSource / "content/templates");
    }
    std::vector<fs::path> files;
    for (const fs::path& folder : folders) {
        // A target need not have both folders, and directory_iterator would throw on a missing
        // one.
        if (!fs::exists(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().filename() != "README.md") files.push_back(entry.path());
    }
    return files;
}

class FuzzCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzCorpus, EveryKeptInputIsHandled) {
    const std::vector<fs::path> inputs = Inputs(GetParam());
    // With no files the loop below would pass without having run anything.
    ASSERT_FALSE(inputs.empty()) << "no seeds for " << GetParam();
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.string());
        const std::string bytes = Contents(input);
        try {
            FuzzInputs::Run(GetParam(), bytes);
        } catch (const std::exception& e) {
            // This failure does not end the test, so the remaining inputs still run, and the trace
            // above names the file at fault.
            ADD_FAILURE() << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus,
                         ::testing::Values("scene", "replay", "bindings", "store"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace dw
