#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/World.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "session/GameSettings.hpp"
#include "session/GhostTrack.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

GhostTrack ThreeSteps() {
    GhostTrack track;
    track.level = 4;
    track.step = 0.5f;
    track.points = {{0, 0}, {1, 2}, {3, -2}};
    return track;
}

// Kept and read back, a track is the same run: where it was between two steps, before its start and after its end.
TEST(GhostTrack, ReadsBackWhatItKeptAndFollowsItsPoints) {
    test::TempFolder folder;
    const std::filesystem::path file = GhostTrack::FileFor(folder / "ghosts", 4);
    EXPECT_EQ(file, folder / "ghosts" / "level_4.json");
    std::string problem;
    ASSERT_TRUE(ThreeSteps().Save(file, problem)) << problem;
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
    const std::optional<GhostTrack> read = GhostTrack::Load(file, problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(read->level, 4);
    EXPECT_FLOAT_EQ(read->step, 0.5f);
    EXPECT_EQ(read->points, ThreeSteps().points);
    EXPECT_DOUBLE_EQ(read->Duration(), 1.0);
    EXPECT_EQ(read->At(-1), Vector2(0, 0));
    EXPECT_EQ(read->At(0.25), Vector2(0.5f, 1));
    EXPECT_EQ(read->At(0.75), Vector2(2, 0));
    EXPECT_EQ(read->At(9), Vector2(3, -2));
}

// Deleting all data takes the ghosts too: a best time gone must not leave its run behind to race against.
TEST(GhostTrack, GoesWithAllTheData) {
    test::TempFolder folder;
    KeyValueStore store(folder.Path());
    KeyValueStore::SetMain(&store);
    EXPECT_EQ(GhostTrack::Folder(), folder / "ghosts");
    std::string problem;
    ASSERT_TRUE(ThreeSteps().Save(GhostTrack::FileFor(GhostTrack::Folder(), 4), problem)) << problem;
    World world;
    GameSettings::DeleteEverything(world);
    EXPECT_FALSE(std::filesystem::exists(folder / "ghosts"));
    KeyValueStore::SetMain(nullptr);
    EXPECT_TRUE(GhostTrack::Folder().empty());
}

struct BadGhost {
    const char* name;
    const char* text;     // the file's contents; null: no file at all
    const char* problem;  // a part of the reason given
};
void PrintTo(const BadGhost& c, std::ostream* os) { *os << c.name; }

class GhostFile : public ::testing::TestWithParam<BadGhost> {};

// A file the game cannot race against is refused with its reason, whatever is in it.
TEST_P(GhostFile, IsRefusedWithItsReason) {
    test::TempFolder folder;
    const std::filesystem::path file = folder / "level_1.json";
    if (GetParam().text) std::ofstream(file) << GetParam().text;
    std::string problem;
    EXPECT_FALSE(GhostTrack::Load(file, problem));
    EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, GhostFile,
    ::testing::Values(
        BadGhost{"Missing", nullptr, "No such file"},
        BadGhost{"Empty", "", "level_1.json"},
        BadGhost{"CutShort", R"({"version": 1, "level": 1, "step": 0.02, "points": [1.0, 2.0, 3.)", "level_1.json"},
        BadGhost{"NotAnObject", "[1, 2]", "not a JSON object"},
        BadGhost{"NoVersion", R"({"level": 1, "step": 0.02, "points": []})", "no \"version\""},
        BadGhost{"AnotherVersion", R"({"version": 7, "level": 1, "step": 0.02, "points": []})", "version 7"},
        BadGhost{"NoLevel", R"({"version": 1, "step": 0.02, "points": []})", "\"level\""},
        BadGhost{"StepOfZero", R"({"version": 1, "level": 1, "step": 0, "points": []})", "\"step\""},
        BadGhost{"HalfAPoint", R"({"version": 1, "level": 1, "step": 0.02, "points": [1, 2, 3]})", "odd number"},
        BadGhost{"TextForANumber", R"({"version": 1, "level": 1, "step": 0.02, "points": [1, "x"]})", "point 0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
