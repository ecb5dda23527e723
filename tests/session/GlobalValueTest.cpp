/*
 * Checks the player's saved progress: defaults on a new store, the exact key and integer each
 * setter writes, and the limits kept when stored values are damaged or play would lower them. The
 * accessors are static and go through the main store, which the fixture opens in a temporary
 * folder and installs for each test. Tests write through one side and read through the other,
 * setter against raw key or raw key against getter, so the stored format is held fixed as well as
 * the behaviour. Renaming a key would lose the progress of existing saves and fails here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/store/KeyValueStore.hpp"
#include "session/GlobalValue.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

// A fresh store on disk, made the game's store for the test.
struct FreshStore : ::testing::Test {
    // Declared first because the store needs its path, and therefore destroyed last.
    test::TempFolder folder;
    KeyValueStore store{folder.Path()};
    FreshStore() { KeyValueStore::SetMain(&store); }
    ~FreshStore() override { KeyValueStore::SetMain(nullptr); }
};

TEST_F(FreshStore, ANewPlayerStartsWithTheDefaults) {
    EXPECT_EQ(GlobalValue::SavedCoins(), 200);
    EXPECT_EQ(GlobalValue::LevelPass(), 0);
    EXPECT_EQ(GlobalValue::LevelStar("1"), 0);
    // With false the call only reads and the first argument plays no part; with true it stores
    // that argument. A table case below stores 57 and reads it back while passing 3.
    EXPECT_EQ(GlobalValue::CharacterPicked(0, false), 0);
    EXPECT_FALSE(GlobalValue::TutorialShoot() || GlobalValue::TutorialDash() || GlobalValue::TutoriaMove());
    EXPECT_TRUE(GlobalValue::isNewGame());
    EXPECT_EQ(GlobalValue::SavedLives(), 3);
    EXPECT_EQ(GlobalValue::EnemyHealthGet("boss"), 9999);
    EXPECT_EQ(GlobalValue::normalBullet(), 333);
    EXPECT_EQ(GlobalValue::storeShield(), 0);
}

struct StoredCase {
    const char* name;
    // The setters differ in their parameters, so a case holds calls instead of values. The table
    // is built before any store is installed; the functions run only inside the test body, when
    // the fixture's store is the main one.
    std::function<void()> write;
    const char* key;  // the key the write must land under
    int stored;       // the integer that must be stored there
    std::function<bool()> readsBack;
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

// FreshStore already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class StoredValues : public FreshStore, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredValues, LandUnderTheirKeyAndReadBack) {
    const StoredCase& c = GetParam();
    c.write();
    // No case stores -12345, so a value written under another key cannot pass by matching the
    // default.
    EXPECT_EQ(store.GetInt(c.key, -12345), c.stored);
    EXPECT_TRUE(c.readsBack());
}

// Several cases also read a neighbour, to show that keys do not run together: level 13 keeps 0
// stars when 12 gets 3, and unlocking identity -4 leaves 4 locked. The new game flag is stored
// inverted, 1 meaning no longer new, so a missing key reads as a new game. Coins start from the
// default of 200, hence 207 after adding 7.
const StoredCase kStored[] = {
    {"StarsOfLevel12", [] { GlobalValue::LevelStar("12", 3); }, "LevelStars12", 3,
     [] { return GlobalValue::LevelStar("12") == 3 && GlobalValue::LevelStar("13") == 0; }},
    {"NewGameIsInverted", [] { GlobalValue::isNewGame(false); }, "isNewGame", 1, [] { return !GlobalValue::isNewGame(); }},
    {"MoveTutorialKeepsItsSpelling", [] { GlobalValue::TutoriaMove(true); }, "TutoriaMove", 1,
     [] { return GlobalValue::TutoriaMove(); }},
    {"PickedSubmarine", [] { EXPECT_EQ(GlobalValue::CharacterPicked(57, true), 0); }, "CharacterPicked", 57,
     [] { return GlobalValue::CharacterPicked(3, false) == 57; }},
    {"NegativeSubmarineIdentity", [] { GlobalValue::UnlockCharacter(-4); }, "-4", 1,
     [] { return GlobalValue::isCharacterUnlocked(-4) && !GlobalValue::isCharacterUnlocked(4); }},
    {"Coins", [] { GlobalValue::SavedCoins(GlobalValue::SavedCoins() + 7); }, "Coins", 207,
     [] { return GlobalValue::SavedCoins() == 207; }},
    {"CompleteTutorial", [] { GlobalValue::CompleteTutorial(1); }, "_isCompleteTutorial", 1,
     [] { return GlobalValue::CompleteTutorial() == 1; }},
    {"BulletKeysAreSeparate", [] { GlobalValue::normalBullet(5); }, "normalBullet", 5,
     [] { return GlobalValue::normalBullet() == 5 && GlobalValue::shieldBullet() == 333; }},
    {"UnlockedLevel", [] { GlobalValue::UnlockLevel(9); }, "Unlock9", 1, [] { return GlobalValue::isLevelUnlocked(9); }},
};

INSTANTIATE_TEST_SUITE_P(Keys, StoredValues, ::testing::ValuesIn(kStored),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FreshStore, FlagsAreSetOnlyByExactlyOneAndCountsNeverReadNegative) {
    store.SetInt("TutorialShoot", 2);
    store.SetInt("grenade", -5);
    EXPECT_FALSE(GlobalValue::TutorialShoot());
    EXPECT_EQ(GlobalValue::grenade(), 0);
}

// Values no play writes, from a damaged or edited store: a negative level locked the whole campaign.
TEST_F(FreshStore, ProgressOutOfRangeReadsAsTheNearestValueInRange) {
    store.SetInt("LevelReached", -5);
    store.SetInt("Coins", -1);
    EXPECT_EQ(GlobalValue::LevelPass(), 0);
    EXPECT_EQ(GlobalValue::SavedCoins(), 0);
    store.SetInt("LevelReached", std::numeric_limits<int>::max());
    store.SetInt("Coins", std::numeric_limits<int>::max());
    // The read is limited to kMostProgress before 28 is added. Adding to the raw stored maximum
    // would overflow an int, which is undefined behaviour.
    GlobalValue::SavedCoins(GlobalValue::SavedCoins() + 28);
    EXPECT_EQ(GlobalValue::SavedCoins(), GlobalValue::kMostProgress);
    EXPECT_EQ(GlobalValue::LevelPass(), GlobalValue::kMostProgress);
}

TEST_F(FreshStore, ProgressOutlivesReopeningTheStore) {
    GlobalValue::LevelPass(8);
    GlobalValue::BestDistance(420);
    KeyValueStore::SetMain(nullptr);
    // The first store is still open here, so the 8 and the 420 must already have been written to
    // disk and not wait for its destructor.
    KeyValueStore reopened(folder.Path());
    KeyValueStore::SetMain(&reopened);
    EXPECT_EQ(GlobalValue::LevelPass(), 8);
    EXPECT_EQ(GlobalValue::BestDistance(), 420);
}

// Play only ever raises these; a reset of every key still clears them.
TEST_F(FreshStore, BestStarsAndDistanceNeverGoDownThroughPlay) {
    GlobalValue::LevelStar("4", 2);
    GlobalValue::LevelStar("4", 1);
    // Neither a worse result nor 0 lowers the 2 stars, so a level's stars cannot be cleared by
    // setting them to 0; that takes DeleteAllKeys.
    GlobalValue::LevelStar("4", 0);
    GlobalValue::BestDistance(300);
    GlobalValue::BestDistance(120);
    GlobalValue::RaiseLevelPass(6);
    GlobalValue::RaiseLevelPass(2);
    EXPECT_EQ(GlobalValue::LevelStar("4"), 2);
    EXPECT_EQ(GlobalValue::BestDistance(), 300);
    EXPECT_EQ(GlobalValue::LevelPass(), 6);
    GlobalValue::LevelStar("4", 3);
    EXPECT_EQ(GlobalValue::LevelStar("4"), 3);
    GlobalValue::DeleteAllKeys();
    EXPECT_EQ(GlobalValue::LevelStar("4"), 0);
    EXPECT_EQ(GlobalValue::BestDistance(), 0);
}

// Coins are credited against the stored balance, kept within range, and spent only when there are enough.
TEST_F(FreshStore, CoinsAreCreditedAndSpentAgainstTheStoredBalance) {
    // Nothing is stored yet, so the credit is added to the default of 200.
    EXPECT_EQ(GlobalValue::AddCoins(7), 207);
    store.SetInt("Coins", 50);  // as another copy of the game spending meanwhile would leave it
    EXPECT_EQ(GlobalValue::AddCoins(5), 55);
    // A refused purchase takes nothing, not even part of the price. Spending the exact balance of
    // 55 is allowed and leaves 0.
    EXPECT_FALSE(GlobalValue::SpendCoins(400));
    EXPECT_EQ(GlobalValue::SavedCoins(), 55);
    EXPECT_TRUE(GlobalValue::SpendCoins(55));
    EXPECT_EQ(GlobalValue::SavedCoins(), 0);
    EXPECT_EQ(GlobalValue::AddCoins(std::numeric_limits<int>::max()), GlobalValue::kMostProgress);
    // The balance is already at the limit here, so adding the largest int in plain int arithmetic
    // would overflow before any limit could be applied.
    EXPECT_EQ(GlobalValue::AddCoins(std::numeric_limits<int>::max()), GlobalValue::kMostProgress) << "no overflow";
}

}  // namespace
}  // namespace dw
