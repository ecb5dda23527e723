/*
 * Checks the daily challenge: a track seed that depends only on the date, a streak of days played
 * in a row, and a best distance for each day. Finish records a day's run in the main store and
 * returns the streak, which Streak later reads as seen from a given day. Each test that records
 * runs opens a store in its own folder, makes it the main one first and clears that pointer before
 * the local store is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/store/KeyValueStore.hpp"
#include "session/DailyChallenge.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

// The parsed result is dereferenced unchecked, so the text must be a date that Parse accepts.
CalendarDate Day(const char* text) { return *CalendarDate::Parse(text); }

TEST(DailyChallenge, ADaysTrackIsTheSameEveryTimeAndNotTheNextDays) {
    EXPECT_EQ(DailyChallenge::Seed(Day("2027-01-04")), DailyChallenge::Seed(Day("2027-01-04")));
    EXPECT_NE(DailyChallenge::Seed(Day("2027-01-04")), DailyChallenge::Seed(Day("2027-01-05")));
    // The same day and month a year later must differ too, so the year has to count in the seed.
    EXPECT_NE(DailyChallenge::Seed(Day("2027-01-04")), DailyChallenge::Seed(Day("2028-01-04")));
}

// Days played one after another, each with the streak it leaves.
struct StreakCase {
    const char* name;
    std::vector<const char*> days;
    int streak;      // after the last one
    const char* on;  // the day the streak is then read on
    int shown;       // what it reads there
};
void PrintTo(const StreakCase& c, std::ostream* os) { *os << c.name; }

class Streaks : public ::testing::TestWithParam<StreakCase> {};

TEST_P(Streaks, CountDaysInARowAndNoClockCanSpoilThem) {
    test::TempFolder folder;
    KeyValueStore store{folder.Path()};
    KeyValueStore::SetMain(&store);
    int streak = 0;
    // Only the last call's streak is kept. The distance is 100 each time, so nothing but the dates
    // can change the result.
    for (const char* day : GetParam().days) streak = DailyChallenge::Finish(Day(day), 100);
    EXPECT_EQ(streak, GetParam().streak);
    EXPECT_EQ(DailyChallenge::Streak(Day(GetParam().on)), GetParam().shown);
    KeyValueStore::SetMain(nullptr);
}

// A streak still shows on the day after the last one played (1 January read on the 2nd gives 3)
// but not two days after (the 2nd read on the 4th gives 0). A date earlier than the last played
// leaves the streak at 2 and does not replace that last day, so 5 January still follows the 4th
// and makes 3.
INSTANTIATE_TEST_SUITE_P(
    DailyChallenge, Streaks,
    ::testing::Values(
        StreakCase{"FirstDay", {"2027-01-04"}, 1, "2027-01-04", 1},
        StreakCase{"ThreeInARowOverAYearsEnd", {"2026-12-30", "2026-12-31", "2027-01-01"}, 3, "2027-01-02", 3},
        StreakCase{"TwiceOnOneDay", {"2027-01-04", "2027-01-04"}, 1, "2027-01-04", 1},
        StreakCase{"AMissedDayStartsAgain", {"2027-01-01", "2027-01-02", "2027-01-04"}, 1, "2027-01-04", 1},
        StreakCase{"AMissedDayShowsNoStreak", {"2027-01-01", "2027-01-02"}, 2, "2027-01-04", 0},
        StreakCase{"AClockSetBackNeitherAddsNorBreaks", {"2027-01-03", "2027-01-04", "2026-06-01"}, 2, "2026-06-01", 2},
        StreakCase{"BackAfterTheClockIsRightAgain", {"2027-01-03", "2027-01-04", "2026-06-01", "2027-01-05"}, 3,
                   "2027-01-05", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DailyChallenge, KeepsEachDaysBestAlone) {
    test::TempFolder folder;
    KeyValueStore store{folder.Path()};
    KeyValueStore::SetMain(&store);
    DailyChallenge::Finish(Day("2027-01-04"), 300);
    // The shorter second run must not replace the 300, and the next day's 80 is kept apart from
    // it. A day never played reads 0.
    DailyChallenge::Finish(Day("2027-01-04"), 120);
    DailyChallenge::Finish(Day("2027-01-05"), 80);
    EXPECT_EQ(DailyChallenge::Best("2027-01-04"), 300);
    EXPECT_EQ(DailyChallenge::Best("2027-01-05"), 80);
    EXPECT_EQ(DailyChallenge::Best("2027-01-06"), 0);
    KeyValueStore::SetMain(nullptr);
}

}  // namespace
}  // namespace dw
