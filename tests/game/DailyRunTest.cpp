#include <gtest/gtest.h>

#include <string>

#include "engine/store/KeyValueStore.hpp"
#include "support/RunDeepwake.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

using test::Deepwake;
using test::RunOutput;

// A day's challenge by its flag: its RESULT names the day, the day's best and the streak are kept, the run
// goes into the endless records, and its recording replays the same day's track to the same line.
TEST(DailyRun, NamesItsDayKeepsItsBestAndReplaysOnTheSameTrack) {
    test::TempFolder folder;
    const std::string data = " --data-dir " + folder.Path().string();
    const std::string recording = (folder.Path() / "daily.jsonl").string();
    RunOutput played = Deepwake("--headless --daily 2027-01-04 --bot --seed 5 --record " + recording + data);
    ASSERT_EQ(played.exitCode, 0);
    EXPECT_NE(played.result.find(" daily=2027-01-04 "), std::string::npos) << played.result;
    {
        KeyValueStore store(folder.Path());
        EXPECT_EQ(store.GetInt("DailyBest2027-01-04", 0), played.Value("distance"));
        EXPECT_EQ(store.GetInt("DailyStreak", 0), 1);
        EXPECT_NE(store.GetString("EndlessTop1"), "");
    }
    test::TempFolder other;
    RunOutput replayed = Deepwake("--headless --replay " + recording + " --data-dir " + other.Path().string());
    EXPECT_EQ(replayed.exitCode, 0);
    EXPECT_EQ(replayed.result, played.result);
}

TEST(DailyRun, ADayThatIsNoneIsRefused) {
    test::TempFolder folder;
    for (const char* day : {"2027-02-30", "tomorrow", "2027-1-4"})
        EXPECT_EQ(Deepwake(std::string("--headless --daily ") + day + " --data-dir " + folder.Path().string()).exitCode, 2)
            << day;
}

}  // namespace
}  // namespace dw
