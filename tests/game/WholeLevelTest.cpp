#include <gtest/gtest.h>
#include <string>

#include "engine/store/KeyValueStore.hpp"
#include "flow/GlobalValue.hpp"
#include "support/RunDeepwake.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

using test::Deepwake;
using test::RunOutput;

// A bot run on a fresh store, recorded, and its replay on another fresh store.
struct BotRun {
    test::TempFolder folder;
    RunOutput played;
    RunOutput again;

    explicit BotRun(const std::string& what) {
        const std::string replay = (folder.Path() / "run.jsonl").string();
        played =
            Deepwake("--headless " + what + " --bot --seed 7 --record " + replay + " --data-dir " + data().string());
        again = Deepwake("--headless --replay " + replay + " --data-dir " + (folder.Path() / "again").string());
    }
    std::filesystem::path data() const { return folder.Path() / "data"; }
};

struct PlayCase {
    const char* name;
    const char* args;
    const char* result;  // how the RESULT line starts
};
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class WholeLevel : public ::testing::TestWithParam<PlayCase> {};

TEST_P(WholeLevel, TheBotFinishesItAndItsReplayEndsTheSameWay) {
    BotRun run(GetParam().args);
    ASSERT_EQ(run.played.exitCode, 0);
    EXPECT_EQ(run.played.result.rfind(GetParam().result, 0), 0u) << run.played.result;
    EXPECT_EQ(run.again.exitCode, 0);
    EXPECT_EQ(run.again.result, run.played.result);
}

INSTANTIATE_TEST_SUITE_P(
    Plays, WholeLevel,
    ::testing::Values(PlayCase{"Level1", "--level 1", "RESULT outcome=victory scene=Playing Campaign level=1"},
                      PlayCase{"Level2", "--level 2", "RESULT outcome=victory scene=Playing Campaign level=2"},
                      PlayCase{"Level7Lasers", "--level 7", "RESULT outcome=victory scene=Playing Campaign level=7"},
                      PlayCase{"Level12JellyfishAndMines", "--level 12",
                               "RESULT outcome=victory scene=Playing Campaign level=12"},
                      PlayCase{"Level21MoversAndChasers", "--level 21",
                               "RESULT outcome=victory scene=Playing Campaign level=21"},
                      PlayCase{"Level31FlamesAndTriggers", "--level 31",
                               "RESULT outcome=victory scene=Playing Campaign level=31"},
                      PlayCase{"TheBossLevel", "--level 10", "RESULT outcome=victory scene=Playing Campaign level=10"},
                      PlayCase{"TutorialAnsweringItsPrompts", "--scene Tutorial",
                               "RESULT outcome=victory scene=Tutorial"}),
    [](const auto& info) { return std::string(info.param.name); });

// A new player's endless run: the tutorial segments, then the groups, until
// the trench ends it. Its best distance, its coins and the finished tutorial
// are on disk once the program has exited.
TEST(WholeEndlessRun, TheBotGoesPast300MetresAndItsReplayEndsTheSameWay) {
    BotRun run("--scene \"Playing Endless\"");
    ASSERT_EQ(run.played.exitCode, 0);
    EXPECT_EQ(run.played.result.rfind("RESULT outcome=gameover scene=Playing Endless", 0), 0u) << run.played.result;
    const int metres = run.played.Value("distance");
    EXPECT_GE(metres, 300) << run.played.result;
    EXPECT_EQ(run.again.exitCode, 0);
    EXPECT_EQ(run.again.result, run.played.result);

    KeyValueStore store(run.data());
    KeyValueStore::SetMain(&store);
    EXPECT_EQ(GlobalValue::BestDistance(), metres);
    EXPECT_EQ(GlobalValue::CompleteTutorial(), 1);
    EXPECT_EQ(GlobalValue::SavedCoins(), 200 + run.played.Value("coins")) << "past 100 m the run's coins are credited";
    KeyValueStore::SetMain(nullptr);
}

// A run played with the assists on (a slower game, an invincible submarine)
// replays the same on a machine without them, and the replay leaves that
// machine's settings alone. Left to drift, the submarine comes through the
// lasers of level 7 only because nothing hurts it.
TEST(AssistedRun, ReplaysWithItsOwnAssistsAndLeavesTheStoredSettingsAlone) {
    test::TempFolder folder;
    const std::string replay = (folder.Path() / "run.jsonl").string();
    {
        KeyValueStore store(folder.Path() / "assisted");
        store.SetInt("GameSpeed", 60);
        store.SetInt("Invincible", 1);
    }
    RunOutput played = Deepwake("--headless --level 7 --seed 7 --record " + replay + " --data-dir " +
                                (folder.Path() / "assisted").string());
    ASSERT_EQ(played.exitCode, 0);
    EXPECT_EQ(played.result.rfind("RESULT outcome=victory", 0), 0u) << played.result;
    RunOutput again = Deepwake("--headless --replay " + replay + " --data-dir " + (folder.Path() / "fresh").string());
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.result, played.result);

    KeyValueStore fresh(folder.Path() / "fresh");
    EXPECT_FALSE(fresh.HasKey("GameSpeed"));
    EXPECT_FALSE(fresh.HasKey("Invincible"));
}

TEST(WindowRun, ARunRecordedInAWindowReplaysHeadlessToTheSameEnd) {
    // A window draws every frame with its stepped objects between two steps;
    // none of that may reach the play.
    test::TempFolder folder;
    const std::string replay = (folder.Path() / "run.jsonl").string();
    RunOutput played = Deepwake("--level 1 --bot --seed 7 --frames 240 --record " + replay + " --data-dir " +
                                (folder.Path() / "window").string());
    ASSERT_EQ(played.exitCode, 0);
    ASSERT_NE(played.result.find("frames=240"), std::string::npos) << played.result;
    RunOutput again = Deepwake("--headless --replay " + replay + " --frames 240 --data-dir " +
                               (folder.Path() / "headless").string());
    EXPECT_EQ(again.result, played.result);
}

}  // namespace
}  // namespace dw
