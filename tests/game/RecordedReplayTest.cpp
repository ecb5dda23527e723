#include <gtest/gtest.h>
#include <string>

#include "support/RunDeepwake.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

// Runs recorded by the bot with an older build. Their inputs are fixed, so a change that is meant to
// leave play alone (a move of code, a cleanup) must end each one on the line it ended on when it was
// recorded. A change that means to alter play records them again: the command is beside each line.
struct RecordedRun {
    const char* name;
    const char* file;    // in tests/game/replays/
    const char* extra;   // flags beside --replay
    const char* result;  // the RESULT line without its wall time
};
void PrintTo(const RecordedRun& c, std::ostream* os) { *os << c.name; }

class RecordedReplay : public ::testing::TestWithParam<RecordedRun> {};

TEST_P(RecordedReplay, EndsOnTheLineItWasRecordedWith) {
    test::TempFolder folder;
    const std::string file = std::string(DEEPWAKE_SOURCE_DIR) + "/tests/game/replays/" + GetParam().file;
    test::RunOutput run = test::Deepwake("--headless --replay " + file + " " + GetParam().extra + " --data-dir " +
                                         folder.Path().string());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.result, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RecordedReplay,
    ::testing::Values(
        // --headless --level 1 --bot --seed 7 --record level1.jsonl
        RecordedRun{"Level1", "level1.jsonl", "",
                    "RESULT outcome=victory scene=Playing Campaign level=1 coins=29 stars=3 distance=145 "
                    "game_seconds=38.80 frames=2328"},
        // --headless --level 10 --bot --seed 7 --record level10.jsonl
        RecordedRun{"TheBossLevel", "level10.jsonl", "",
                    "RESULT outcome=victory scene=Playing Campaign level=10 coins=24 stars=3 distance=225 "
                    "game_seconds=61.75 frames=3705"},
        // --headless --level 21 --bot --seed 11 --record level21.jsonl
        RecordedRun{"Level21MoversAndChasers", "level21.jsonl", "",
                    "RESULT outcome=victory scene=Playing Campaign level=21 coins=54 stars=3 distance=219 "
                    "game_seconds=59.83 frames=3590"},
        // --headless --scene "Playing Endless" --bot --seed 5 --seconds 90 --record endless.jsonl
        RecordedRun{"Endless", "endless.jsonl", "--seconds 90",
                    "RESULT outcome=none scene=Playing Endless level=0 coins=103 stars=3 distance=326 "
                    "game_seconds=87.95 frames=5400 sea=2"},
        // --headless --scene Tutorial --bot --seed 3 --record tutorial.jsonl
        RecordedRun{"Tutorial", "tutorial.jsonl", "",
                    "RESULT outcome=victory scene=Tutorial level=1 coins=29 stars=3 distance=93 "
                    "game_seconds=23.93 frames=1559"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
