#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempFolder.hpp"

namespace dw {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A generated level edited by hand, or a plan changed without running the
// generator, would be lost or undone the next time the levels are made.
TEST(GeneratedLevelsTest, TheCommittedLevelsAreWhatThePlanMakes) {
    test::TempFolder out;
    const std::filesystem::path source = DEEPWAKE_SOURCE_DIR;
    std::string command = std::string(DEEPWAKE_LEVELGEN_PATH) + " \"" + (source / "tools/levelgen/campaign.json").string() +
                          "\" \"" + out.Path().string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out.Path())) {
        const std::filesystem::path committed = source / "content/templates" / entry.path().filename();
        EXPECT_TRUE(Read(entry.path()) == Read(committed))
            << committed.filename() << " differs from what tools/levelgen/campaign.json makes; "
            << "make the levels again (cmake --build build --target levels) or mark the level \"handmade\"";
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace dw
