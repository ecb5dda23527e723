#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/store/KeyValueStore.hpp"
#include "session/GhostTrack.hpp"
#include "support/RunDeepwake.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

// A run of level 1 recorded by the bot: its inputs are fixed, so it wins the same way every time.
test::RunOutput ReplayLevel1(const test::TempFolder& data) {
    return test::Deepwake("--headless --replay " + std::string(DEEPWAKE_SOURCE_DIR) +
                          "/tests/game/replays/level1.jsonl --data-dir " + data.Path().string());
}

std::string Contents(const std::filesystem::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

int LinesHolding(const std::filesystem::path& log, const std::string& text) {
    std::ifstream in(log);
    int count = 0;
    for (std::string line; std::getline(in, line);) count += line.find(text) != std::string::npos;
    return count;
}

// The first win is the best time there is: its track becomes the level's ghost, which the next play races against.
// The ghost is only a picture, so the same inputs end on the same line with it as without it; the setting turns
// it off.
TEST(GhostRace, ANewBestIsKeptAndRacingItChangesNothing) {
    test::TempFolder data;
    const test::RunOutput first = ReplayLevel1(data);
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_NE(first.result.find("outcome=victory"), std::string::npos) << first.result;
    std::string problem;
    const std::optional<GhostTrack> kept = GhostTrack::Load(GhostTrack::FileFor(data / "ghosts", 1), problem);
    ASSERT_TRUE(kept) << problem;
    EXPECT_EQ(kept->level, 1);
    {
        KeyValueStore store(data.Path());
        EXPECT_NEAR(kept->Duration(), store.GetInt("LevelBestTime1", 0) / 100.0, 0.05) << "the run of the best time";
    }

    const test::RunOutput second = ReplayLevel1(data);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.result, first.result);
    EXPECT_EQ(LinesHolding(data / "deepwake.log", "racing the ghost of level 1"), 1);

    {
        KeyValueStore store(data.Path());
        store.SetInt("Ghosts", 0);
    }
    EXPECT_EQ(ReplayLevel1(data).result, first.result);
    EXPECT_EQ(LinesHolding(data / "deepwake.log", "racing the ghost"), 0);
}

// A win slower than the best time leaves the best run's ghost as it was.
TEST(GhostRace, ASlowerWinKeepsTheGhostBefore) {
    test::TempFolder data;
    GhostTrack best;
    best.level = 1;
    best.points = {{-4, 0}, {-3.9f, 0.1f}};
    std::string problem;
    ASSERT_TRUE(best.Save(GhostTrack::FileFor(data / "ghosts", 1), problem)) << problem;
    const std::string before = Contents(GhostTrack::FileFor(data / "ghosts", 1));
    {
        KeyValueStore store(data.Path());
        store.SetInt("LevelBestTime1", 1000);  // 10 s: far faster than the recorded run
    }
    const test::RunOutput run = ReplayLevel1(data);
    ASSERT_NE(run.result.find("outcome=victory"), std::string::npos) << run.result;
    EXPECT_EQ(Contents(GhostTrack::FileFor(data / "ghosts", 1)), before);
}

test::RunOutput BotEndless(const std::filesystem::path& data, const std::string& kind) {
    return test::Deepwake("--headless --bot " + kind + " --data-dir " + data.string());
}

// The furthest endless run is kept as its ghost and raced by the next run of the same kind: the endless track's
// by any endless run, a daily challenge's only on its own day, whose track alone is the same. Racing it changes
// nothing: the next run ends where a copy of the same store without the ghost ends.
TEST(GhostRace, TheFurthestEndlessRunIsRacedByTheNextOfItsKind) {
    test::TempFolder data, copy;
    const std::string endless = "--scene \"Playing Endless\"", daily = "--daily 2027-01-04";
    ASSERT_EQ(BotEndless(data.Path(), endless).exitCode, 0);
    ASSERT_EQ(BotEndless(data.Path(), daily).exitCode, 0);
    std::string problem;
    const std::optional<GhostTrack> kept = GhostTrack::Load(data / "ghosts" / "endless.json", problem);
    ASSERT_TRUE(kept) << problem;
    EXPECT_EQ(kept->level, 0);
    const std::optional<GhostTrack> day = GhostTrack::Load(data / "ghosts" / "daily_2027-01-04.json", problem);
    ASSERT_TRUE(day) << problem;
    EXPECT_EQ(day->daily, "2027-01-04");

    std::filesystem::copy(data.Path(), copy.Path(), std::filesystem::copy_options::recursive |
                                                        std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove_all(copy / "ghosts");
    EXPECT_EQ(BotEndless(data.Path(), endless).result, BotEndless(copy.Path(), endless).result);
    EXPECT_EQ(LinesHolding(data / "deepwake.log", "racing the ghost of the endless track"), 1);
    EXPECT_EQ(BotEndless(data.Path(), daily).result, BotEndless(copy.Path(), daily).result);
    EXPECT_EQ(LinesHolding(data / "deepwake.log", "racing the ghost of the daily challenge of 2027-01-04"), 1);
    BotEndless(data.Path(), "--daily 2027-01-05");
    EXPECT_EQ(LinesHolding(data / "deepwake.log", "no ghost of the daily challenge of 2027-01-05 yet"), 1);
}

struct GhostOnDisk {
    const char* name;
    const char* text;  // ghosts/level_1.json; null: none
    const char* line;  // the one log line about it
};
void PrintTo(const GhostOnDisk& c, std::ostream* os) { *os << c.name; }

class GhostBeforeTheRun : public ::testing::TestWithParam<GhostOnDisk> {};

// Whatever lies in the ghosts folder, the run plays as it was recorded and says once why it races no ghost.
TEST_P(GhostBeforeTheRun, IsSkippedWithOneLineAndTheRunPlaysAsRecorded) {
    test::TempFolder data;
    const std::filesystem::path file = GhostTrack::FileFor(data / "ghosts", 1);
    if (GetParam().text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << GetParam().text;
    }
    const test::RunOutput run = ReplayLevel1(data);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.result,
              "RESULT outcome=victory scene=Playing Campaign level=1 coins=29 stars=3 distance=145 "
              "game_seconds=38.80 frames=2328");
    EXPECT_EQ(LinesHolding(data / "deepwake.log", GetParam().line), 1);
    EXPECT_EQ(LinesHolding(data / "deepwake.log", "racing the ghost"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, GhostBeforeTheRun,
    ::testing::Values(GhostOnDisk{"Missing", nullptr, "no ghost of level 1 yet"},
                      GhostOnDisk{"Damaged", "{\"version\": 1, \"level\": 1, \"step\": 0.02, \"points\": [1.0, 2.",
                                  "is skipped"},
                      GhostOnDisk{"OfAnotherVersion",
                                  R"({"version": 0, "level": 1, "step": 0.02, "points": [-4, 0, -3.9, 0.1]})",
                                  "is skipped: it is of version 0"},
                      GhostOnDisk{"OfAnotherLevel",
                                  R"({"version": 1, "level": 2, "step": 0.02, "points": [-4, 0, -3.9, 0.1]})",
                                  "is skipped: it is a run of level 2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
