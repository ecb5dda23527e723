/*
 * Reads and writes the player's saved values by key. Read looks first among the values held for
 * this run, then in the open store, and falls back to the default; Write follows the same order,
 * but logs and drops the value when there is no store. The methods that add, spend or raise call
 * the store directly, so that the change is made in one step there, and they pass by the held
 * values; SpendGems looks at those first itself. A replay therefore has to call HoldForThisRun
 * before the play reads its state.
 */
#include "session/GlobalValue.hpp"

#include <algorithm>
#include <iterator>

#include "engine/core/Log.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace dw {

namespace {

constexpr std::string_view kGems = GlobalValue::GemsKey;
// The gems decide whether a continue can be bought, so a replay takes its recorded continue with the gems it had.
constexpr std::string_view kPlayShaping[] = {"CharacterPicked", "TutoriaMove",         "TutorialShoot",
                                             "TutorialDash",    "_isCompleteTutorial", kGems};

}  // namespace

// Goes through Read, so a value already held is reported rather than the stored one. A key that
// was never written is still listed, as 0, the same default its own accessor uses.
std::map<std::string, int> GlobalValue::PlayShaping() {
    std::map<std::string, int> values;
    for (std::string_view key : kPlayShaping) values[std::string(key)] = Read(key, 0);
    return values;
}

bool GlobalValue::ShapesPlay(std::string_view key) {
    return std::find(std::begin(kPlayShaping), std::end(kPlayShaping), key) != std::end(kPlayShaping);
}

// Inserting keeps what is already there: if a key is held as 2, a second call that brings 5 for it
// leaves the 2. Keys are taken as given, without asking ShapesPlay.
void GlobalValue::HoldForThisRun(const std::map<std::string, int>& values) { held.insert(values.begin(), values.end()); }

int GlobalValue::Read(std::string_view key, int defaultValue) {
    // A held 0 counts as found and hides the store's value. The map's transparent comparison lets
    // find take the string_view without building a string.
    if (auto found = held.find(key); found != held.end()) return found->second;
    KeyValueStore* store = KeyValueStore::Main();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

void GlobalValue::Write(std::string_view key, int value) {
    // A held key changes in memory only; returning here is what keeps a replay from touching the
    // player's saved value.
    if (auto found = held.find(key); found != held.end()) {
        found->second = value;
        return;
    }
    if (KeyValueStore* store = StoreFor(key)) store->SetInt(key, value);
}

// Only the store is emptied: values held for this run stay in memory and are still read first.
void GlobalValue::DeleteAllKeys() {
    if (KeyValueStore* store = KeyValueStore::Main()) {
        store->DeleteAll();
        return;
    }
    Log::Error("no progress store is open: nothing was deleted");
}

// Used for changes only. Read asks for the store itself, because a missing store is no loss there:
// the default answers.
KeyValueStore* GlobalValue::StoreFor(std::string_view key) {
    KeyValueStore* store = KeyValueStore::Main();
    if (!store) Log::Error("no progress store is open: \"" + std::string(key) + "\" was not saved");
    return store;
}

// The floor applies to what is returned, not to what is stored: a saved -5 reads as 0 and stays -5
// until the next write.
int GlobalValue::Count(std::string_view key, int defaultValue) { return std::max(0, Read(key, defaultValue)); }

// Clamped on every read: a stored -50 gives 0. Two values at the cap add up to 2,000,000,000,
// which still fits a 32-bit int.
int GlobalValue::SavedCoins() { return std::clamp(Read(Coins, 200), 0, kMostProgress); }
void GlobalValue::SavedCoins(int value) { Write(Coins, value); }

// The 200 must match the default in SavedCoins, or a new player's first credit would start from
// another balance than the one shown. Without a store the loss is logged and the unchanged balance
// returned.
int GlobalValue::AddCoins(int amount) {
    KeyValueStore* store = StoreFor(Coins);
    return store ? std::clamp(store->AddInt(Coins, amount, 200, 0, kMostProgress), 0, kMostProgress) : SavedCoins();
}

// Without a store nothing can be paid, so the answer is false and the caller must not hand over
// the goods.
bool GlobalValue::SpendCoins(int price) {
    KeyValueStore* store = StoreFor(Coins);
    return store && store->SpendInt(Coins, price, 200);
}

int GlobalValue::Gems() { return Count(kGems, 0); }

// SpendInt works on the store, so held gems have to be handled before it; otherwise a replayed
// purchase would charge the player's real gems. Holding 5, a price of 3 succeeds and leaves 2; a
// second one fails and still leaves 2.
bool GlobalValue::SpendGems(int price) {
    if (auto found = held.find(kGems); found != held.end()) {
        if (found->second < price) return false;
        found->second -= price;
        return true;
    }
    KeyValueStore* store = StoreFor(kGems);
    return store && store->SpendInt(kGems, price, 0);
}

int GlobalValue::LevelPass() { return std::clamp(Read("LevelReached", 0), 0, kMostProgress); }
void GlobalValue::LevelPass(int value) { Write("LevelReached", value); }

void GlobalValue::RaiseLevelPass(int level) {
    if (KeyValueStore* store = StoreFor("LevelReached")) store->RaiseInt("LevelReached", level);
}

// A level's stars are the best of its wins: a replay with fewer stars is no loss of what the player earned
// (a worse win used to replace them). Only a reset of all data clears them.
void GlobalValue::LevelStar(const std::string& level, int stars) {
    const std::string key = "LevelStars" + level;
    if (KeyValueStore* store = StoreFor(key)) store->RaiseInt(key, stars);
}

int GlobalValue::LevelStar(const std::string& level) { return Read("LevelStars" + level, 0); }
int GlobalValue::MissionStarCollected() { return Read("MissionStarCollected", 0); }
void GlobalValue::MissionStarCollected(int value) { Write("MissionStarCollected", value); }
int GlobalValue::BestDistance() { return Read("BestDistance", 0); }
void GlobalValue::BestDistance(int value) {
    if (KeyValueStore* store = StoreFor("BestDistance")) store->RaiseInt("BestDistance", value);
}

int GlobalValue::CharacterPicked(int ID, bool isSet) {
    if (!isSet) return Read("CharacterPicked", 0);
    Write("CharacterPicked", ID);
    return 0;
}

// The key is the bare number: character 2 is kept under "2", apart from the "Character2" that
// CheckUnlockCharacter reads.
bool GlobalValue::isCharacterUnlocked(int ID) { return Flag(std::to_string(ID)); }
void GlobalValue::UnlockCharacter(int ID) { Flag(std::to_string(ID), true); }
// A key never written reads 0, so a fresh store counts as a new game without any setup.
bool GlobalValue::isNewGame() { return Read("isNewGame", 0) == 0; }
void GlobalValue::isNewGame(bool value) { Write("isNewGame", value ? 0 : 1); }
// A flag is on only when its value is exactly 1; a missing key, 0 or 2 all read as off.
bool GlobalValue::TutorialShoot() { return Flag("TutorialShoot"); }
void GlobalValue::TutorialShoot(bool value) { Flag("TutorialShoot", value); }
bool GlobalValue::TutorialDash() { return Flag("TutorialDash"); }
void GlobalValue::TutorialDash(bool value) { Flag("TutorialDash", value); }
bool GlobalValue::ReducedFlashing() {
    // Every mine, laser trap and blink asks each frame: from memory while no store was written or switched.
    // Turning flashes off calms everything that reduced flashing calms, too.
    static std::uint64_t readAt = 0;
    static bool on = false;
    // The count is kept plus one, so the initial 0 means "not read yet": with no changes so far, 0
    // is compared with 1 and the first call reads the flags.
    if (readAt != KeyValueStore::Changes() + 1) {
        on = Flag("ReducedFlashing") || Flag("NoFlashes");
        readAt = KeyValueStore::Changes() + 1;
    }
    return on;
}
void GlobalValue::ReducedFlashing(bool value) { Flag("ReducedFlashing", value); }
bool GlobalValue::TutoriaMove() { return Flag("TutoriaMove"); }
void GlobalValue::TutoriaMove(bool value) { Flag("TutoriaMove", value); }
int GlobalValue::CompleteTutorial() { return Read("_isCompleteTutorial", 0); }
void GlobalValue::CompleteTutorial(int value) { Write("_isCompleteTutorial", value); }

int GlobalValue::SavedLives() { return Read(Lives, 3); }
void GlobalValue::SavedLives(int value) { Write(Lives, value); }
int GlobalValue::SavedPoints() { return Read(Points, 0); }
void GlobalValue::SavedPoints(int value) { Write(Points, value); }
// Level 4 is kept under "Unlock4", a separate record from LevelPass: changing one does not change
// the other.
void GlobalValue::UnlockLevel(int level) { Flag("Unlock" + std::to_string(level), true); }
bool GlobalValue::isLevelUnlocked(int level) { return Flag("Unlock" + std::to_string(level)); }
bool GlobalValue::CheckUnlockCharacter(int ID) { return Flag(std::string(Character) + std::to_string(ID)); }
void GlobalValue::EnemyHealthStore(const std::string& EnemyID, int Health) { Write("Health" + EnemyID, Health); }
// An enemy without a stored health reads 9999, not 0.
int GlobalValue::EnemyHealthGet(const std::string& EnemyID) { return Read("Health" + EnemyID, 9999); }
int GlobalValue::lastDayShowNativeAd1() { return Read("lastDayShowNativeAd1", 0); }
void GlobalValue::lastDayShowNativeAd1(int value) { Write("lastDayShowNativeAd1", value); }
int GlobalValue::lastDayShowNativeAd2() { return Read("lastDayShowNativeAd2", 0); }
void GlobalValue::lastDayShowNativeAd2(int value) { Write("lastDayShowNativeAd2", value); }
int GlobalValue::lastDayShowNativeAd3() { return Read("lastDayShowNativeAd3", 0); }
void GlobalValue::lastDayShowNativeAd3(int value) { Write("lastDayShowNativeAd3", value); }

// Until something is stored, each ammunition count reads 333. The setters write the value as
// given; only the reads are floored at 0.
int GlobalValue::normalBullet() { return Count("normalBullet", 333); }
void GlobalValue::normalBullet(int value) { Write("normalBullet", value); }
int GlobalValue::shieldBullet() { return Count("shieldBullet", 333); }
void GlobalValue::shieldBullet(int value) { Write("shieldBullet", value); }
int GlobalValue::powerBullet() { return Count("powerBullet", 333); }
void GlobalValue::powerBullet(int value) { Write("powerBullet", value); }
int GlobalValue::powerBomb() { return Count("powerBomb", 333); }
void GlobalValue::powerBomb(int value) { Write("powerBomb", value); }
int GlobalValue::grenade() { return Count("grenade", 333); }
void GlobalValue::grenade(int value) { Write("grenade", value); }
int GlobalValue::AttackPartner() { return Count("AttackPartner", 333); }
void GlobalValue::AttackPartner(int value) { Write("AttackPartner", value); }
int GlobalValue::TrackBullet() { return Count("TrackBullet", 333); }
void GlobalValue::TrackBullet(int value) { Write("TrackBullet", value); }
int GlobalValue::SpreadBullet() { return Count("SpreadBullet", 333); }
void GlobalValue::SpreadBullet(int value) { Write("SpreadBullet", value); }
int GlobalValue::LaserBullet() { return Count("LaserBullet", 333); }
void GlobalValue::LaserBullet(int value) { Write("LaserBullet", value); }
// The store counts start from 0 instead, so an untouched save owns none of them.
int GlobalValue::storeFly() { return Count("storeFly", 0); }
void GlobalValue::storeFly(int value) { Write("storeFly", value); }
int GlobalValue::storeGod() { return Count("storeGod", 0); }
void GlobalValue::storeGod(int value) { Write("storeGod", value); }
int GlobalValue::storeTimer() { return Count("storeTimer", 0); }
void GlobalValue::storeTimer(int value) { Write("storeTimer", value); }
int GlobalValue::storeSlowmotionTimer() { return Count("storeSlowmotionTimer", 0); }
void GlobalValue::storeSlowmotionTimer(int value) { Write("storeSlowmotionTimer", value); }
int GlobalValue::storeShield() { return Count("storeShield", 0); }
void GlobalValue::storeShield(int value) { Write("storeShield", value); }

}  // namespace dw
