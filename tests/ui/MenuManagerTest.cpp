/*
 * Takes the menu through a whole play, from the start panel over the HUD, pause and tutorial
 * prompts to the results and the loading of another scene. A table of flows feeds lists of steps
 * to Apply one after another, then compares the panels that are up, the time scale and the scene
 * that is active. The remaining tests look closely at single panels: load progress, sound button,
 * level title, victory reveal and endless result. Level, sound and best distance live in static
 * GlobalValue members rather than in the scene, so the tests set the ones they depend on
 * themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/MenuScene.hpp"

namespace dw {
namespace {

using test::MenuScene;
using test::MenuSceneDef;

// One action in a flow. Win, Lose, ClosePrompt, Restart, Next and Home run no frames of their own,
// so a flow that ends on one of them is checked straight after the call.
enum class Step {
    Begin,      // past the start panel
    Wait,       // 1.4 s: not yet the end panel
    WaitPanel,  // 1.6 s: past the end panel's delay
    Pause,      // the pause button
    PauseKey,   // the "Pause" input pressed and let go
    Win,
    Lose,
    PromptMove,  // a prompt comes up, and a frame goes by
    PromptShoot,
    PromptDash,
    ClosePrompt,  // the prompt's close button
    PressShoot,   // the "Shoot" input pressed and let go
    PressDash,
    ShootAsPromptShows,  // a press that goes down in the frame the shoot prompt comes up
    Steer,               // movement held for a few frames
    LetGo,               // movement at rest
    Restart,
    Next,
    Home,
    Loaded,  // frames until the scene has been replaced
};

struct FlowCase {
    const char* name;
    GAMETYPE type;
    int level;  // level being played, of two
    std::vector<Step> steps;
    std::string shown;  // panels up afterwards ("" when the scene has been left)
    float timeScale;
    // Left empty when the flow stays in the play scene; the test then checks that the game manager
    // is still there and skips the checks on the loaded scene.
    std::string scene = "";  // the scene loaded instead, when the steps leave this one
    int levelAfter = 0;      // GlobalValue::levelPlaying after a load
};
void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }

void Apply(MenuScene& s, Step step) {
    switch (step) {
        case Step::Begin:
            s.Begin();
            break;
        case Step::Wait:
            s.Seconds(1.4f);
            break;
        case Step::WaitPanel:
            s.Seconds(1.6f);
            break;
        case Step::Pause:
            // Calls what the button calls. It works as a toggle: a second Pause step resumes the
            // play.
            s.menu->Pause();
            s.Frame();
            break;
        case Step::PauseKey:
            s.scene.input.InjectButton("Pause", true);
            s.Frame(2);
            // The key has to come up again, or a second PauseKey step would be the same long press
            // and not a new one.
            s.scene.input.InjectButton("Pause", false);
            s.Frame(2);
            break;
        case Step::Win:
            s.game()->Victory();
            break;
        case Step::Lose:
            s.game()->GameOver();
            break;
        case Step::PromptMove:
            s.menu->ShowTutorialMove();
            s.Frame();
            break;
        case Step::PromptShoot:
            s.menu->ShowTutorialShoot();
            s.Frame();
            break;
        case Step::PromptDash:
            s.menu->ShowTutorialDash();
            s.Frame();
            break;
        case Step::ClosePrompt:
            s.menu->HideTutorial();
            break;
        // The three steps share one press and release and differ in the button and in whether a
        // prompt comes up.
        case Step::PressShoot:
        case Step::PressDash:
        case Step::ShootAsPromptShows: {
            const char* button = step == Step::PressDash ? "Dash" : "Shoot";
            s.scene.input.InjectButton(button, true);
            // The prompt is raised after the press is injected but before the frame runs, so both
            // meet in the same frame. Such a press was made before the player could read the
            // prompt and must not close it.
            if (step == Step::ShootAsPromptShows) s.menu->ShowTutorialShoot();
            s.Frame();
            s.scene.input.InjectButton(button, false);
            s.Frame();
            break;
        }
        case Step::Steer:
            // The movement stays held after this step until LetGo. Steer, PromptMove, Steer is
            // therefore one unbroken hold, which leaves the move prompt up, while a LetGo in
            // between makes the last Steer count as new.
            s.scene.Steer(0.3f, -0.8f);
            s.Frame(3);
            break;
        case Step::LetGo:
            s.scene.Steer(0, 0);
            s.Frame();
            break;
        case Step::Restart:
            s.menu->RestarLevel();
            break;
        case Step::Next:
            s.menu->LoadNextLevel();
            break;
        case Step::Home:
            s.menu->LoadHomeMenuScene();
            break;
        case Step::Loaded:
            s.UntilLoaded();
            break;
    }
}

class PanelFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(PanelFlow, ShowsItsPanelsAndOwnsTheTimeScale) {
    const FlowCase& c = GetParam();
    // Set before the scene is built, because the start panel already names the level at that
    // point.
    GlobalValue::levelPlaying = c.level;
    MenuSceneDef def;
    def.type = c.type;
    def.scenes = true;
    MenuScene s(def);
    for (Step step : c.steps) Apply(s, step);
    // Panels are compared as one string joined with "+", so a panel that is up without being
    // expected fails the case too.
    EXPECT_EQ(s.Shown(), c.shown);
    EXPECT_EQ(s.timeScale(), c.timeScale);
    if (c.scene.empty()) {
        EXPECT_NE(GameManager::Instance, nullptr) << "the play scene stays";
        return;
    }
    EXPECT_EQ(s.sceneManager->activeScene(), c.scene);
    // Finding the marker object shows that the new scene's contents are in the world, not just
    // that its name has become the active one.
    EXPECT_NE(s.scene.world.Find(c.scene == "Menu" ? "menu marker" : "campaign marker"), nullptr);
    EXPECT_EQ(GlobalValue::levelPlaying, c.levelAfter);
}

using enum Step;
constexpr GAMETYPE kCampaign = GAMETYPE::CAMPAIGN;
constexpr GAMETYPE kEndless = GAMETYPE::ENDLESS;

// A prompt has already stopped time, so Pause on top of it acts as a resume: the time scale goes
// from 0 to 1, no pause panel comes up and the prompt stays. The end panels are tested on both
// sides of their delay, with nothing up at 1.4 s and the panel up at 1.6 s. There are two levels:
// Next goes from 1 to 2, but from 2 it counts on to 3 and loads the menu. A restart keeps the
// level, and a load started from the pause must end with time running again.
const FlowCase kFlows[] = {
    {"StartPanelFirst", kCampaign, 1, {}, "Start", 1},
    {"HudOnceThePlayStarts", kCampaign, 1, {Begin}, "HUD", 1},
    {"PauseFreezes", kCampaign, 1, {Begin, Pause}, "Pause", 0},
    {"PauseAgainResumes", kCampaign, 1, {Begin, Pause, Pause}, "HUD", 1},
    {"PauseKeyPauses", kCampaign, 1, {Begin, PauseKey}, "Pause", 0},
    {"PauseKeyResumes", kCampaign, 1, {Begin, PauseKey, PauseKey}, "HUD", 1},
    {"PauseKeyWaitsForThePlay", kCampaign, 1, {PauseKey}, "Start", 1},
    {"PauseKeyIgnoredOnTheVictoryPanel", kCampaign, 1, {Begin, Win, WaitPanel, PauseKey}, "Victory", 1},
    {"VictoryHidesTheHudAtOnce", kCampaign, 1, {Begin, Win, Wait}, "", 1},
    {"VictoryPanelAfterTheDelay", kCampaign, 1, {Begin, Win, WaitPanel}, "Victory", 1},
    {"CampaignGameOver", kCampaign, 1, {Begin, Lose, WaitPanel}, "Fail", 1},
    {"EndlessGameOver", kEndless, 1, {Begin, Lose, WaitPanel}, "Endless", 1},
    {"PromptFreezes", kCampaign, 1, {Begin, PromptShoot}, "HUD+Tutorial Shoot", 0},
    {"ClosingThePromptResumes", kCampaign, 1, {Begin, PromptMove, ClosePrompt}, "HUD", 1},
    {"PauseOverAPromptResumesAndKeepsIt", kCampaign, 1, {Begin, PromptDash, Pause}, "HUD+Tutorial Dash", 1},
    {"ShootClosesTheShootPrompt", kCampaign, 1, {Begin, PromptShoot, PressShoot}, "HUD", 1},
    {"DashClosesTheDashPrompt", kCampaign, 1, {Begin, PromptDash, PressDash}, "HUD", 1},
    {"DashLeavesTheShootPrompt", kCampaign, 1, {Begin, PromptShoot, PressDash}, "HUD+Tutorial Shoot", 0},
    {"APressAsThePromptComesUpLeavesIt", kCampaign, 1, {Begin, ShootAsPromptShows}, "HUD+Tutorial Shoot", 0},
    {"SteeringHeldFromBeforeLeavesTheMovePrompt",
     kCampaign,
     1,
     {Begin, Steer, PromptMove, Steer},
     "HUD+Tutorial Move",
     0},
    {"SteeringAfterLettingGoClosesIt", kCampaign, 1, {Begin, Steer, PromptMove, LetGo, Steer}, "HUD", 1},
    {"LoadingPanelOverThePause", kCampaign, 1, {Begin, Pause, Restart}, "Pause+Loading", 0},
    {"RestartFromThePauseUnfreezes", kCampaign, 1, {Begin, Pause, Restart, Loaded}, "", 1, "Playing Campaign", 1},
    {"RestartAfterAFailure", kCampaign, 2, {Begin, Lose, WaitPanel, Restart, Loaded}, "", 1, "Playing Campaign", 2},
    {"NextLevel", kCampaign, 1, {Begin, Win, WaitPanel, Next, Loaded}, "", 1, "Playing Campaign", 2},
    {"NextAfterTheLastLevelGoesHome", kCampaign, 2, {Begin, Win, WaitPanel, Next, Loaded}, "", 1, "Menu", 3},
    {"HomeFromThePause", kCampaign, 1, {Begin, Pause, Home, Loaded}, "", 1, "Menu", 1},
    {"HomeFromTheEndlessResult", kEndless, 1, {Begin, Lose, WaitPanel, Home, Loaded}, "", 1, "Menu", 1},
};

INSTANTIATE_TEST_SUITE_P(Events, PanelFlow, ::testing::ValuesIn(kFlows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MenuManagerTest, LoadingShowsTheReportedProgressOverItsFirstNinetyPercent) {
    MenuScene s;
    // The bar shows the reported value divided by 0.9: 0.3 / 0.9 gives 0.3333 and "33%", 0.45 /
    // 0.9 gives 0.5. A report of 1 would come to 1.11 and is held at 1, so the text never passes
    // "100%".
    struct {
        float reported;
        float bar;
        const char* text;
    } const cases[] = {{0, 0, "0%"}, {0.3f, 0.3333f, "33%"}, {0.45f, 0.5f, "50%"}, {0.9f, 1, "100%"}, {1, 1, "100%"}};
    for (const auto& c : cases) {
        s.menu->ShowLoadProgress(c.reported);
        EXPECT_NEAR(s.loadingBar->value, c.bar, 1e-3f) << c.reported;
        EXPECT_EQ(s.loadingText->text, c.text) << c.reported;
    }
}

TEST(MenuManagerTest, ALoadThatFailsTakesItsPanelAwayAndKeepsThePlay) {
    MenuSceneDef def;
    def.scenes = true;
    MenuScene s(def);
    // The file names a layer that does not exist, which makes the load fail. It has to be written
    // before LoadHomeMenuScene starts reading.
    s.content.Write("scenes/Menu.json", R"({"objects": [{"name": "broken", "layer": "Nowhere"}]})");
    s.Begin();
    s.menu->LoadHomeMenuScene();
    // Without a load under way the loop below would end at once, and the checks after it would
    // pass without a failure having happened.
    ASSERT_TRUE(s.menu->loading());
    // The file is read on another thread: frames go on until the load has given up.
    for (int i = 0; i < 600 && s.menu->loading(); ++i) {
        s.Frame();
        // Frames can run much faster than the reading thread, so each round gives it some real
        // time. The limit of 600 rounds turns a load that never ends into a failed check instead
        // of a hang.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_NE(GameManager::Instance, nullptr);
    // The HUD alone means that the loading panel is gone and the play can go on.
    EXPECT_EQ(s.Shown(), "HUD");
    EXPECT_FALSE(s.menu->loading());
}

TEST(MenuManagerTest, SoundOffAtTheStartSilencesBothAndTheButtonTogglesThem) {
    // Both flags are off before the scene is built, because its icon and volumes are checked
    // without a frame in between.
    GlobalValue::isSound = GlobalValue::isMusic = false;
    MenuScene s;
    EXPECT_EQ(s.soundIcon->sprite, s.menu->soundImageOff);
    EXPECT_EQ(SoundManager::SoundVolume(), 0);
    EXPECT_EQ(SoundManager::MusicVolume(), 0);
    // One call flips both flags and brings the icon and the volumes into line at once; no frame is
    // needed before the checks.
    s.menu->TurnSound();
    EXPECT_TRUE(GlobalValue::isSound);
    EXPECT_TRUE(GlobalValue::isMusic);
    EXPECT_EQ(s.soundIcon->sprite, s.menu->soundImageOn);
    EXPECT_EQ(SoundManager::SoundVolume(), 1);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.4f) << "the scene's music volume";
    s.menu->TurnSound();
    EXPECT_FALSE(GlobalValue::isMusic);
    EXPECT_EQ(s.soundIcon->sprite, s.menu->soundImageOff);
    EXPECT_EQ(SoundManager::MusicVolume(), 0);
}

TEST(MenuManagerTest, TheStartPanelNamesTheCampaignLevelOnly) {
    GlobalValue::levelPlaying = 2;
    {
        // The inner block ends this scene before the endless one is built, so the two never share
        // static state such as GameManager::Instance.
        MenuScene s;
        EXPECT_EQ(s.levelTitle->text, "Level 2");
    }
    MenuSceneDef def;
    def.type = GAMETYPE::ENDLESS;
    MenuScene s(def);
    // The level is still 2 here, so it is the endless type that hides the title, not a missing
    // level number.
    EXPECT_FALSE(s.levelTitle->gameObject().activeSelf());
}

// The victory panel reveals n stars 0.6 s apart, each with its sound after
// the panel's own, and its buttons 0.5 s after the last.
class VictoryReveal : public ::testing::TestWithParam<int> {};

TEST_P(VictoryReveal, StarsThenButtons) {
    const int n = GetParam();
    MenuScene s;
    s.Begin();
    s.game()->session.stars = n;
    s.game()->Victory();
    s.Seconds(1.5f);
    // Goes on frame by frame and stops in the first one that has the panel up, so the reveal times
    // below are counted from there. At most ten frames are tried; the assertion after the loop
    // catches a panel that never came.
    for (int i = 0; i < 10 && !s.panels.victory->activeSelf(); ++i) s.Frame();
    ASSERT_EQ(s.Shown(), "Victory");
    // Taken when the panel is up but its own sound is still to come, which is why three stars add
    // four effects and no stars add one.
    const std::size_t before = s.Effects();
    auto starsShown = [&] {
        int shown = 0;
        for (const auto& star : s.victoryStars) shown += star->activeSelf();
        return shown;
    };
    // Three stars give 0.6 * 3 + 0.5 = 2.3 s; without stars the buttons come after 0.5 s.
    const float buttonsAt = 0.6f * static_cast<float>(n) + 0.5f;
    // Stops 0.05 s short of that moment, and the later step of 0.1 s ends 0.05 s past it. For
    // three stars the buttons must therefore appear between 2.25 s and 2.35 s.
    s.Seconds(buttonsAt - 0.05f);
    EXPECT_EQ(starsShown(), n);
    EXPECT_EQ(s.Effects() - before, static_cast<std::size_t>(n) + 1) << "the panel's sound, then one per star";
    for (const auto& b : s.victoryButtons) EXPECT_FALSE(b->activeSelf());
    s.Seconds(0.1f);
    for (const auto& b : s.victoryButtons) EXPECT_TRUE(b->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Stars, VictoryReveal, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return std::to_string(info.param) + "Stars"; });

struct EndlessCase {
    const char* name;
    int bestBefore;
    int metres;
    int coins;
    const char* now;
    const char* best;
    const char* stars;
    int balance;  // a new player has 200
    bool newBest;
};
void PrintTo(const EndlessCase& c, std::ostream* os) { *os << c.name; }

class EndlessResult : public ::testing::TestWithParam<EndlessCase> {};

TEST_P(EndlessResult, SettlesTheBestDistanceAndTheCoins) {
    const EndlessCase& c = GetParam();
    MenuSceneDef def;
    def.type = GAMETYPE::ENDLESS;
    MenuScene s(def);
    // The stored best has to be in place before the game ends, since the result is compared with
    // it.
    GlobalValue::BestDistance(c.bestBefore);
    s.Begin();
    // The extra half metre keeps the distance away from a whole number: a case of 99 runs 99.5 m,
    // which reads 99, and a slight movement of the submarine does not tip it over to 100.
    s.game()->session.beginX = s.player()->transform().position().x - static_cast<float>(c.metres) - 0.5f;
    s.game()->session.coins = c.coins;
    s.game()->GameOver();
    // Just past the end panel's delay, early enough to catch the badge while it is still larger
    // than its final size.
    s.Seconds(1.6f);
    ASSERT_EQ(s.Shown(), "Endless");
    EXPECT_EQ(s.now->text, c.now);
    EXPECT_EQ(s.best->text, c.best);
    EXPECT_EQ(s.earned->text, c.stars);
    EXPECT_EQ(GlobalValue::SavedCoins(), c.balance);
    EXPECT_EQ(s.newBest->activeSelf(), c.newBest);
    if (c.newBest) {
        EXPECT_GT(s.newBest->transform().localScale().x, 1) << "the badge pops in larger";
    }
    s.Seconds(0.5f);
    // Holds for runs without a new best as well, whose badge stays hidden at its normal size.
    EXPECT_EQ(s.newBest->transform().localScale().x, 1) << "and settles on its own size";
}

// 100 m is the first distance that pays: at 99 m the 12 coins are lost and the balance stays 200,
// at 100 m it becomes 212. The best distance has no such limit, so 99 m still counts as a new best
// over 0. It must be beaten, not just matched: 250 against 250 shows no badge. A shorter run keeps
// the old best but is still paid, 200 + 3 = 203.
const EndlessCase kEndlessRuns[] = {
    {"ShortOfAHundredCreditsNothing", 0, 99, 12, "NOW: 99 M", "BEST: 99 M", "YOU MUST REACH 100M TO GET STARS", 200, true},
    {"AHundredCreditsTheCoins", 0, 100, 12, "NOW: 100 M", "BEST: 100 M", "YOU EARN 12 STARS", 212, true},
    {"AShorterRunKeepsTheBest", 250, 180, 3, "NOW: 180 M", "BEST: 250 M", "YOU EARN 3 STARS", 203, false},
    {"ALongerRunIsTheNewBest", 250, 300, 0, "NOW: 300 M", "BEST: 300 M", "YOU EARN 0 STARS", 200, true},
    {"EqualToTheBestIsNoNewBest", 250, 250, 0, "NOW: 250 M", "BEST: 250 M", "YOU EARN 0 STARS", 200, false},
};

INSTANTIATE_TEST_SUITE_P(Runs, EndlessResult, ::testing::ValuesIn(kEndlessRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
