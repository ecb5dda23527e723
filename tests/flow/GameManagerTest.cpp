/*
 * Drives a GameManager through whole plays and checks the state, the broadcast to listeners, the
 * stored progress and the camera. Each sequence of events in a table is called on the manager
 * after StartGame while an Ear in the scene records what it hears, so state, order of calls and
 * settlement are compared together. Separate tests cover what those sequences don't show: stored
 * bests, who gets to listen, and where scrolling stops.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/PlayScene.hpp"

namespace dw {
namespace {

// Counts what it hears of the broadcast.
class Ear : public Behaviour, public IListener {
public:
    std::vector<std::string> heard;
    void IPlay() override { heard.push_back("play"); }
    void ISuccess() override { heard.push_back("success"); }
    void IPause() override { heard.push_back("pause"); }
    void IUnPause() override { heard.push_back("unpause"); }
    void IGameOver() override { heard.push_back("gameover"); }
    void IOnRespawn() override {}
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}
};

struct FlowCase {
    const char* name;
    std::vector<void (GameManager::*)()> events;
    GameState state;
    std::vector<std::string> heard;
    int coins;      // stored balance afterwards (a new player has 200; this play picked up 7)
    int levelPass;  // stored highest level completed (level 3 is played)
};
void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }

class Transitions : public ::testing::TestWithParam<FlowCase> {};

TEST_P(Transitions, ChangeTheStateAndSettleOnce) {
    const FlowCase& c = GetParam();
    test::PlayScene scene(GAMETYPE::ENDLESS);
    auto* ear = scene.world.CreateObject("ear")->AddComponent<Ear>();
    // Set ahead of the events because Victory stores progress for this level; a win then leaves
    // LevelPass at 3.
    GlobalValue::levelPlaying = 3;
    scene.game->session.coins = 7;
    scene.game->session.stars = 2;
    scene.game->StartGame();
    for (auto event : c.events) (scene.game->*event)();
    EXPECT_EQ(scene.game->session.state, c.state);
    // StartGame itself is heard first, so the table lists only what follows it.
    std::vector<std::string> expected{"play"};
    expected.insert(expected.end(), c.heard.begin(), c.heard.end());
    EXPECT_EQ(ear->heard, expected);
    EXPECT_EQ(GlobalValue::SavedCoins(), c.coins);
    EXPECT_EQ(GlobalValue::LevelPass(), c.levelPass);
}

// A win credits 200 + 7 = 207 and stores level 3; a second Victory must neither reach 214 nor
// broadcast again. A loss leaves 200 and 0, even with a Victory after it.
const FlowCase kFlows[] = {
    {"Victory", {&GameManager::Victory}, GameState::Success, {"success"}, 207, 3},
    {"SecondVictoryCreditsNothing", {&GameManager::Victory, &GameManager::Victory}, GameState::Success, {"success"}, 207, 3},
    {"GameOverIsHeardOnce", {&GameManager::GameOver, &GameManager::GameOver}, GameState::GameOver, {"gameover"}, 200, 0},
    {"NoVictoryAfterAGameOver", {&GameManager::GameOver, &GameManager::Victory}, GameState::GameOver, {"gameover"}, 200, 0},
    {"PauseAndResume", {&GameManager::Gamepause, &GameManager::UnPause}, GameState::Playing, {"pause", "unpause"}, 200, 0},
    {"PausedPlayCanStillBeWon", {&GameManager::Gamepause, &GameManager::Victory}, GameState::Success, {"pause", "success"}, 207, 3},
};

INSTANTIATE_TEST_SUITE_P(GameFlow, Transitions, ::testing::ValuesIn(kFlows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameManagerTest, AWorseWinLowersNeitherTheLevelsStarsNorTheLevelReached) {
    test::PlayScene scene(GAMETYPE::ENDLESS);
    GlobalValue::LevelStar("3", 3);
    GlobalValue::LevelPass(7);
    GlobalValue::levelPlaying = 3;
    // One star against the stored 3, and level 3 against the stored 7: both stored values are
    // higher and must survive the win.
    scene.game->session.stars = 1;
    scene.game->StartGame();
    scene.game->Victory();
    EXPECT_EQ(GlobalValue::LevelStar("3"), 3) << "the map keeps the best win's stars";
    EXPECT_EQ(GlobalValue::MissionStarCollected(), 1) << "the last win's stars, which its panel shows";
    EXPECT_EQ(GlobalValue::LevelPass(), 7);
}

// Three of the four Ears miss GameOver in different ways: sleeper is inactive at StartGame, late
// is created after it, and gone is destroyed in between.
TEST(GameManagerTest, OnlyListenersActiveAtTheStartHearAndRemovedOnesAreSkipped) {
    test::PlayScene scene(GAMETYPE::ENDLESS);
    GameObject* hidden = scene.world.CreateObject("hidden");
    auto* sleeper = hidden->AddComponent<Ear>();
    hidden->SetActive(false);
    auto* gone = scene.world.CreateObject("gone")->AddComponent<Ear>();
    auto* stays = scene.world.CreateObject("stays")->AddComponent<Ear>();
    scene.game->StartGame();
    auto* late = scene.world.CreateObject("late")->AddComponent<Ear>();
    hidden->SetActive(true);
    scene.world.Destroy(&gone->gameObject());
    // Completes the removal of gone before the broadcast; its pointer must not be read from here
    // on.
    scene.Frame();
    scene.game->GameOver();
    EXPECT_TRUE(sleeper->heard.empty());
    EXPECT_TRUE(late->heard.empty());
    EXPECT_EQ(stays->heard, (std::vector<std::string>{"play", "gameover"}));
}

TEST(GameManagerTest, CameraScrollsWithThePlayerAndStopsPastTheGate) {
    test::PlayScene scene(GAMETYPE::CAMPAIGN, 6);
    scene.game->StartGame();
    scene.Seconds(1);
    EXPECT_NEAR(scene.CameraX(), 3.5f, 0.1f) << "moveConstantSpeed units a second";
    // Four seconds at 3.5 units a second would reach 14 without the gate at 6.
    scene.Seconds(3);
    float stopped = scene.CameraX();
    EXPECT_GT(stopped, 6);
    EXPECT_LT(stopped, 6.2f);
    scene.Seconds(1);
    EXPECT_FLOAT_EQ(scene.CameraX(), stopped);
}

TEST(GameManagerTest, EndlessCameraNeverStops) {
    test::PlayScene scene(GAMETYPE::ENDLESS);
    scene.game->StartGame();
    scene.Seconds(4);
    EXPECT_NEAR(scene.CameraX(), 14, 0.2f);
}

TEST(GameManagerTest, CampaignWithoutAGateKeepsScrolling) {
    // The gate is switched off while the scene is being built, so the session finds no finish to
    // stop at.
    test::PlayScene scene(GAMETYPE::CAMPAIGN, 200, [](test::PlayScene& s) { s.gate->SetActive(false); });
    EXPECT_FALSE(scene.game->session.finish);
    scene.game->StartGame();
    scene.Seconds(1);
    EXPECT_NEAR(scene.CameraX(), 3.5f, 0.1f);
}

TEST(GameManagerTest, DistanceIsTruncatedTowardZero) {
    test::PlayScene scene(GAMETYPE::ENDLESS);
    scene.game->session.beginX = 0;
    // -3.5 must give -3, where rounding down would give -4, and -0.9 must give 0 rather than -1.
    for (auto [x, metres] : {std::pair{12.9f, 12}, {-0.9f, 0}, {-3.5f, -3}}) {
        scene.player->transform().SetPosition({x, 0});
        EXPECT_EQ(scene.game->Distance(), metres) << x;
    }
}

}  // namespace
}  // namespace dw
