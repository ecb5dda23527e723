/*
 * Checks the rules for level records, the endless top ten, record times and calendar dates. A
 * fixture puts a KeyValueStore in a temporary folder and makes it the main one, so the static
 * Records calls, which take no store argument, read and write there. Level wins go through
 * OfferWin, whose answer says what was beaten, and are read back with Level; endless runs go
 * through OfferEndless and come back ranked from EndlessTop. The time and date tests need no
 * store.
 */
#include <gtest/gtest.h>

#include "engine/core/Calendar.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "session/GlobalValue.hpp"
#include "session/Records.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

// The folder is declared before the store, so it exists when the store opens and is removed only
// after the store has closed.
struct RecordsStore : ::testing::Test {
    test::TempFolder folder;
    KeyValueStore store{folder.Path()};
    RecordsStore() { KeyValueStore::SetMain(&store); }
    // Runs before the store member is destroyed, so the main pointer never refers to a closed
    // store.
    ~RecordsStore() override { KeyValueStore::SetMain(nullptr); }
};

// A level won once before in 50.00 s with 20 coins and 2 stars, then won again.
struct WinCase {
    const char* name;
    double seconds;
    int coins;
    int stars;
    RecordNews news;   // firstWin, time, coins, stars
    LevelRecord kept;  // best time and most coins (the stars are the win's to store)
};
void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }

class SecondWin : public RecordsStore, public ::testing::WithParamInterface<WinCase> {};

TEST_P(SecondWin, KeepsOnlyWhatItBeat) {
    Records::OfferWin(4, 50.0, 20, 2);
    // OfferWin leaves the stars to its caller, so the first win's 2 are stored by hand for the
    // second call to compare with.
    GlobalValue::LevelStar("4", 2);
    const WinCase& c = GetParam();
    const RecordNews news = Records::OfferWin(4, c.seconds, c.coins, c.stars);
    EXPECT_EQ(news.firstWin, c.news.firstWin);
    EXPECT_EQ(news.time, c.news.time);
    EXPECT_EQ(news.coins, c.news.coins);
    EXPECT_EQ(news.stars, c.news.stars);
    const LevelRecord kept = Records::Level(4);
    EXPECT_EQ(kept.bestTime, c.kept.bestTime);
    EXPECT_EQ(kept.mostCoins, c.kept.mostCoins);
    // This is the record after the win, not the win's own time: a win in 63.00 s leaves 5000.
    EXPECT_EQ(Records::lastWin.best, c.kept.bestTime);
}

// Times are kept in hundredths: 41.234 s becomes 4123. A tie beats nothing, and the records move
// separately: 45.00 s replaces 50.00 s while 5 coins leave the 20.
INSTANTIATE_TEST_SUITE_P(
    Records, SecondWin,
    ::testing::Values(WinCase{"Better", 41.234, 25, 3, {false, true, true, true}, {0, 4123, 25}},
                      WinCase{"Worse", 63.0, 10, 1, {false, false, false, false}, {0, 5000, 20}},
                      WinCase{"Equal", 50.0, 20, 2, {false, false, false, false}, {0, 5000, 20}},
                      WinCase{"FasterWithFewerCoins", 45.0, 5, 2, {false, true, false, false}, {0, 4500, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordsStore, TheFirstWinSetsEveryRecordWithoutCallingItBeaten) {
    const RecordNews news = Records::OfferWin(9, 72.46, 31, 3);
    EXPECT_TRUE(news.firstWin);
    EXPECT_FALSE(news.Beaten());
    EXPECT_EQ(Records::Level(9).bestTime, 7246);
    EXPECT_EQ(Records::Level(9).mostCoins, 31);
    EXPECT_EQ(Records::Level(10).bestTime, 0);
}

TEST_F(RecordsStore, EndlessKeepsTheTenLongestRunsLongestFirst) {
    // Of these twelve runs 75 and 60 drop out, and both runs of 300 stay.
    for (int d : {120, 450, 90, 300, 300, 610, 75, 200, 510, 330, 95, 60})
        Records::OfferEndless(EndlessRun{d, d / 10, 1 + d / 200, "2027-01-04"});
    const std::vector<EndlessRun> top = Records::EndlessTop();
    ASSERT_EQ(top.size(), 10u);
    const int expected[] = {610, 510, 450, 330, 300, 300, 200, 120, 95, 90};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(top[i].distance, expected[i]) << "place " << i + 1;
    // The answer is the place counted from 1, or 0 for a run that misses the list: 80 is below the
    // tenth, 90, while 500 comes in behind 610 and 510 and pushes the 90 out.
    EXPECT_EQ(Records::OfferEndless(EndlessRun{80, 1, 1, "2027-01-05"}), 0);
    EXPECT_EQ(Records::OfferEndless(EndlessRun{500, 1, 3, "2027-01-05"}), 3);
    EXPECT_EQ(Records::EndlessTop()[2].date, "2027-01-05");
    EXPECT_EQ(Records::EndlessTop().back().distance, 95);
}

TEST_F(RecordsStore, ADamagedEndlessEntryIsLeftOutAndTheRestStay) {
    Records::OfferEndless(EndlessRun{300, 40, 2, "2027-01-03"});
    Records::OfferEndless(EndlessRun{200, 20, 1, "2027-01-02"});
    // Entries are text in the order distance, coins, sea, date. This spoils the 300 run with a
    // word for its coins; the third entry has numbers throughout, but a sea of 9, and is left out
    // too.
    store.SetString("EndlessTop1", "300 forty 2 2027-01-03");
    store.SetString("EndlessTop3", "100 10 9 2027-01-01");
    const std::vector<EndlessRun> top = Records::EndlessTop();
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].distance, 200);
    EXPECT_EQ(top[0].sea, 1);
}

// Tenths are cut, not rounded: 5999 hundredths stay 0:59.9 and do not become a full minute.
TEST(RecordTime, ReadsAsMinutesSecondsAndTenths) {
    EXPECT_EQ(Records::FormatTime(7246), "1:12.4");
    EXPECT_EQ(Records::FormatTime(5999), "0:59.9");
    EXPECT_EQ(Records::FormatTime(60000), "10:00.0");
}

TEST(CalendarDate, ReadsOnlyRealDays) {
    EXPECT_EQ(CalendarDate::Parse("2027-01-04"), (CalendarDate{2027, 1, 4}));
    EXPECT_EQ(CalendarDate::Parse("2028-02-29")->ToString(), "2028-02-29");
    // Among these are 29 February outside a leap year, a thirteenth month, a month without its
    // leading zero and a character after the day.
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-1-04", "20270104", "2027-01-04x", "abcd-ef-gh", ""})
        EXPECT_FALSE(CalendarDate::Parse(bad)) << bad;
    EXPECT_EQ(CalendarDate::Parse("2027-01-05")->DayNumber() - CalendarDate::Parse("2026-12-31")->DayNumber(), 5);
}

}  // namespace
}  // namespace dw
