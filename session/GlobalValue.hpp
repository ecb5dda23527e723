#pragma once
#include <map>
#include <string>
#include <string_view>

namespace dw {

class KeyValueStore;

// What outlives a scene: run-wide values kept in memory for this run, and
// typed accessors over the player's persistent store. Every persistent key
// of the game is spelled here (the advertising keys apart). Each accessor
// reads with a default; each setter writes through at once.
class GlobalValue {
public:
    // Run-wide values, reset only by restarting the app.
    static inline bool isFirstOpenMainMenu = true;
    static inline int levelPlaying = 1;        // campaign level being played, from 1
    static inline int finishGameAtLevel = 50;  // campaign levels on the world map
    static inline bool isSound = true;
    static inline bool isMusic = true;         // every toggle sets it equal to isSound
    static inline bool allowClickVideoAdAgain = true;

    // Key names of the store's vocabulary.
    static constexpr std::string_view WorldReached = "WorldReached";
    static constexpr std::string_view Coins = "Coins";
    static constexpr std::string_view Points = "Points";
    static constexpr std::string_view Bullets = "Bullets";
    static constexpr std::string_view ChoosenCharacterID = "choosenCharacterID";
    static constexpr std::string_view ChoosenCharacterInstanceID = "ChoosenCharacterInstanceID";
    static constexpr std::string_view Lives = "Lives";
    static constexpr std::string_view Character = "Character";
    static constexpr std::string_view GemsKey = "NumberOfGems";

    // Coins and the level reached never read below 0 or above this: only a damaged or edited store holds such a
    // value, and below 0 it locked every level, near the top adding to it overflowed.
    static constexpr int kMostProgress = 1'000'000'000;

    // Counts another copy of the game on the same saves may change too are changed against the file's
    // own value (KeyValueStore::AddInt), never read here and written back, which would lose its credit.
    static int SavedCoins();  // "Coins", a new player has 200
    static void SavedCoins(int value);
    // Credits amount (or debits, below 0) to the coins; the new balance.
    static int AddCoins(int amount);
    // Takes price off the coins when they hold that much; whether it did.
    static bool SpendCoins(int price);
    // "NumberOfGems": what watched videos paid, which buys continues and paint schemes.
    static int Gems();
    // Takes price off the gems when they hold that much; whether it did.
    static bool SpendGems(int price);
    static int LevelPass();  // "LevelReached": the highest level completed
    static void LevelPass(int value);
    // Raises the level reached to level when that is higher; play never lowers it.
    static void RaiseLevelPass(int level);
    // "LevelStars" + level: the best stars of any win of that level. Play never lowers them.
    static void LevelStar(const std::string& level, int stars);
    static int LevelStar(const std::string& level);
    static int MissionStarCollected();
    static void MissionStarCollected(int value);
    static int BestDistance();  // metres
    // Raises the best distance to value when that is further; play never lowers it.
    static void BestDistance(int value);
    // isSet: stores ID and returns 0; otherwise returns the stored pick (0: none yet).
    static int CharacterPicked(int ID, bool isSet);
    static bool isCharacterUnlocked(int ID);
    static void UnlockCharacter(int ID);
    // Reads true while the stored value is 0: the flag is stored inverted.
    static bool isNewGame();
    static void isNewGame(bool value);
    static bool TutorialShoot();
    static void TutorialShoot(bool value);
    static bool TutorialDash();
    static void TutorialDash(bool value);
    static bool TutoriaMove();
    static void TutoriaMove(bool value);
    static int CompleteTutorial();  // "_isCompleteTutorial"
    static void CompleteTutorial(int value);
    // Deletes every stored key at once (every value reads its default again).
    static void DeleteAllKeys();
    // "ReducedFlashing": lightning, laser warnings, mine lights and the damage blink stay steady.
    static bool ReducedFlashing();
    static void ReducedFlashing(bool value);

    static int SavedLives();  // "Lives", 3
    static void SavedLives(int value);
    static int SavedPoints();
    static void SavedPoints(int value);
    static void UnlockLevel(int level);
    static bool isLevelUnlocked(int level);
    static bool CheckUnlockCharacter(int ID);
    static void EnemyHealthStore(const std::string& EnemyID, int Health);
    static int EnemyHealthGet(const std::string& EnemyID);
    static int lastDayShowNativeAd1();
    static void lastDayShowNativeAd1(int value);
    static int lastDayShowNativeAd2();
    static void lastDayShowNativeAd2(int value);
    static int lastDayShowNativeAd3();
    static void lastDayShowNativeAd3(int value);

    // Ammunition and store counts: reads never go below 0.
    static int normalBullet();
    static void normalBullet(int value);
    static int shieldBullet();
    static void shieldBullet(int value);
    static int powerBullet();
    static void powerBullet(int value);
    static int powerBomb();
    static void powerBomb(int value);
    static int grenade();
    static void grenade(int value);
    static int AttackPartner();
    static void AttackPartner(int value);
    static int TrackBullet();
    static void TrackBullet(int value);
    static int SpreadBullet();
    static void SpreadBullet(int value);
    static int LaserBullet();
    static void LaserBullet(int value);
    static int storeFly();
    static void storeFly(int value);
    static int storeGod();
    static void storeGod(int value);
    static int storeTimer();
    static void storeTimer(int value);
    static int storeSlowmotionTimer();
    static void storeSlowmotionTimer(int value);
    static int storeShield();
    static void storeShield(int value);

    // The stored values that shape a play (the submarine picked, the tutorial prompts already seen), as
    // they are now: what a recording carries, so that its replay meets the same play.
    static std::map<std::string, int> PlayShaping();
    // Whether key is one of those.
    static bool ShapesPlay(std::string_view key);
    // For the rest of the run those keys read and write these values, never the store: a replay plays from
    // the state it was recorded in and leaves the player's own of them alone.
    static void HoldForThisRun(const std::map<std::string, int>& values);

private:
    static inline std::map<std::string, int, std::less<>> held;
    static int Read(std::string_view key, int defaultValue);
    static void Write(std::string_view key, int value);
    static bool Flag(std::string_view key) { return Read(key, 0) == 1; }
    static void Flag(std::string_view key, bool set) { Write(key, set ? 1 : 0); }
    static int Count(std::string_view key, int defaultValue);
    // The store when there is one; otherwise logs that what was asked was not saved.
    static KeyValueStore* StoreFor(std::string_view key);
};

}  // namespace dw
