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

// Levels of one sea are told apart by their landmarks: a plan that gives two
// of them the same motif, or one the plan does not have, is refused with the place.
TEST(GeneratedLevelsTest, APlanWhoseLevelsOfASeaShareAMotifIsRefused) {
    const struct {
        const char* name;
        const char* second;  // the second level's motif
        const char* place;   // named in the refusal
    } cases[] = {{"shared in one sea", "wreck", "/levels/1/motif"}, {"unknown", "castle", "/levels/1/motif"}};
    for (const auto& c : cases) {
        test::TempFolder out;
        std::ofstream(out.Path() / "plan.json")
            << R"({"seas": [{"name": "S", "columns": ["rock_column_a.svg"]}],
                  "motifs": {"wreck": [{"template": "motif_wreck"}], "arches": [{"template": "motif_arch"}]},
                  "levels": [{"level": 1, "sea": 1, "motif": "wreck", "handmade": "level_1"},
                             {"level": 2, "sea": 1, "motif": ")"
            << c.second << R"(", "handmade": "level_2"}]})";
        const std::string command = std::string(DEEPWAKE_LEVELGEN_PATH) + " \"" + (out.Path() / "plan.json").string() + "\" \"" +
                                    out.Path().string() + "\" > /dev/null 2> \"" + (out.Path() / "error.txt").string() + "\"";
        EXPECT_NE(std::system(command.c_str()), 0) << c.name;
        EXPECT_NE(Read(out.Path() / "error.txt").find(c.place), std::string::npos) << c.name << ": " << Read(out.Path() / "error.txt");
        EXPECT_FALSE(std::filesystem::exists(out.Path() / "motif_level_1.json")) << c.name << ": nothing is written";
    }
}

}  // namespace
}  // namespace dw
