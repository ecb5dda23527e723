#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/ads/HouseAds.hpp"
#include "flow/GameManager.hpp"
#include "session/GlobalValue.hpp"
#include "support/ShippedScene.hpp"
#include "ui/MenuManager.hpp"

namespace dw {
namespace {

using test::ShippedScene;

enum class Device { Keyboard, Gamepad };

struct PauseCase {
    const char* name;
    Device device;
    SDL_Scancode key;  // the keyboard's pause key
};
void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class PauseControls : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseControls, PauseOpensWithResumeFocusedAndConfirmResumes) {
    const PauseCase& c = GetParam();
    ShippedScene s("Playing Campaign");
    ASSERT_TRUE(s.Until([&] { return s.Shows(s.menu().UI); }));
    auto pause = [&] { c.device == Device::Keyboard ? s.Key(c.key) : s.Pad(SDL_CONTROLLER_BUTTON_START); };
    auto confirm = [&] { c.device == Device::Keyboard ? s.Key(SDL_SCANCODE_RETURN) : s.Pad(SDL_CONTROLLER_BUTTON_A); };
    pause();
    EXPECT_TRUE(s.Shows(s.menu().PauseUI));
    EXPECT_EQ(s.timeScale(), 0);
    EXPECT_EQ(s.Focused(), "Resume");
    confirm();
    EXPECT_FALSE(s.Shows(s.menu().PauseUI));
    EXPECT_TRUE(s.Shows(s.menu().UI));
    EXPECT_EQ(s.timeScale(), 1);
    pause();
    pause();
    EXPECT_EQ(s.timeScale(), 1) << "the pause key also resumes";
}

INSTANTIATE_TEST_SUITE_P(Devices, PauseControls,
                         ::testing::Values(PauseCase{"KeyP", Device::Keyboard, SDL_SCANCODE_P},
                                           PauseCase{"Escape", Device::Keyboard, SDL_SCANCODE_ESCAPE},
                                           PauseCase{"PadStart", Device::Gamepad, SDL_SCANCODE_UNKNOWN}),
                         [](const auto& info) { return std::string(info.param.name); });

// The settings opened from the pause panel: Back closes them and leaves the
// play paused on the pause panel, and only the next Back resumes.
TEST_P(PauseControls, SettingsFromThePausePanelCloseBackToItStillPaused) {
    const PauseCase& c = GetParam();
    ShippedScene s("Playing Campaign");
    ASSERT_TRUE(s.Until([&] { return s.Shows(s.menu().UI); }));
    const bool keys = c.device == Device::Keyboard;
    keys ? s.Key(c.key) : s.Pad(SDL_CONTROLLER_BUTTON_START);
    for (int i = 0; i < 3; ++i) keys ? s.Key(SDL_SCANCODE_DOWN) : s.Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_EQ(s.Focused(), "Settings");
    keys ? s.Key(SDL_SCANCODE_RETURN) : s.Pad(SDL_CONTROLLER_BUTTON_A);
    s.Frame(2);
    ASSERT_TRUE(s.Shows(s.menu().SettingsUI));
    auto back = [&] { keys ? s.Key(SDL_SCANCODE_ESCAPE) : s.Pad(SDL_CONTROLLER_BUTTON_B); };
    back();
    s.Frame();
    EXPECT_FALSE(s.Shows(s.menu().SettingsUI));
    EXPECT_TRUE(s.Shows(s.menu().PauseUI));
    EXPECT_EQ(s.timeScale(), 0);
    EXPECT_EQ(s.Focused(), "Settings");
    back();
    EXPECT_FALSE(s.Shows(s.menu().PauseUI));
    EXPECT_EQ(s.timeScale(), 1);
}

TEST(ShippedScenesTest, FocusMovesDownThePausePanelAndRestartReloadsThePlay) {
    ShippedScene s("Playing Campaign");
    ASSERT_TRUE(s.Until([&] { return s.Shows(s.menu().UI); }));
    s.Key(SDL_SCANCODE_P);
    s.Key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(s.Focused(), "Restart");
    s.Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(s.Focused(), "Menu");
    s.Pad(SDL_CONTROLLER_BUTTON_DPAD_UP);
    s.Key(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(s.Shows(s.menu().LoadingUI));
    const MenuManager* before = &s.menu();
    ASSERT_TRUE(s.Until([&] { return MenuManager::Instance && MenuManager::Instance != before; }));
    EXPECT_EQ(s.scenes->activeScene(), "Playing Campaign");
    EXPECT_EQ(s.timeScale(), 1) << "a scene never starts frozen";
    s.Frame();
    EXPECT_TRUE(s.Shows(s.menu().StartUI));
}

TEST(ShippedScenesTest, NextOnTheVictoryPanelTakesTheFocusAndPlaysLevelTwo) {
    ShippedScene s("Playing Campaign");
    ASSERT_TRUE(s.Until([&] { return s.Shows(s.menu().UI); }));
    GameManager::Instance->Victory();
    ASSERT_TRUE(s.Until([&] { return s.Focused() == "Next"; })) << "focus waits for the buttons";
    const MenuManager* before = &s.menu();
    s.Frame(40);  // the interstitial that closed by itself lets keys through again after a moment
    s.Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(s.Until([&] { return MenuManager::Instance && MenuManager::Instance != before; }));
    EXPECT_EQ(GlobalValue::levelPlaying, 2);
    EXPECT_NE(s.world.Find("Level 2"), nullptr);
}

struct EndCase {
    const char* name;
    const char* scene;
    bool won;
    Device device;
    const char* first;  // the button focused once the panel is up
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndPanels : public ::testing::TestWithParam<EndCase> {};

// Back on a panel that ends a play leaves for the menu, as its home button
// does; it never leaves the panel without a focused button.
TEST_P(EndPanels, OpenWithAButtonFocusedAndBackLeavesForTheMenu) {
    const EndCase& c = GetParam();
    ShippedScene s(c.scene);
    ASSERT_TRUE(s.Until([&] { return s.Shows(s.menu().UI); }));
    c.won ? GameManager::Instance->Victory() : GameManager::Instance->GameOver();
    ASSERT_TRUE(s.Until([&] { return s.Focused() == c.first; }));
    s.Frame(40);  // the interstitial that closed by itself lets keys through again after a moment
    c.device == Device::Keyboard ? s.Key(SDL_SCANCODE_ESCAPE) : s.Pad(SDL_CONTROLLER_BUTTON_B);
    // The menu is read on a thread: on a busy machine it can be in by the end of the key's frames.
    EXPECT_TRUE(s.scenes->activeScene() == "Menu" || s.Shows(s.menu().LoadingUI));
    ASSERT_TRUE(s.Until([&] { return s.scenes->activeScene() == "Menu"; }));
}

INSTANTIATE_TEST_SUITE_P(
    Panels, EndPanels,
    ::testing::Values(EndCase{"VictoryByKeyboard", "Playing Campaign", true, Device::Keyboard, "Next"},
                      EndCase{"VictoryByPad", "Playing Campaign", true, Device::Gamepad, "Next"},
                      EndCase{"FailureByPad", "Playing Campaign", false, Device::Gamepad, "Restart"},
                      EndCase{"EndlessResultByKeyboard", "Playing Endless", false, Device::Keyboard, "Restart"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SettleCase {
    const char* name;
    const char* scene;
    SDL_GameControllerButton button;  // pressed the moment the panel comes up
};
void PrintTo(const SettleCase& c, std::ostream* os) { *os << c.name; }

class EndPanelSettles : public ::testing::TestWithParam<SettleCase> {};

// The pad's A shoots and B dashes: pressed as the submarine sinks, they
// must not retry or leave on a panel the player has not seen yet (no
// advertisement comes first here, as with ads off).
TEST_P(EndPanelSettles, APressAsThePanelComesUpIsThePlaysNotThePanels) {
    const SettleCase& c = GetParam();
    ShippedScene s(c.scene);
    s.world.GetSystem<HouseAds>()->SetFailLoads(true);
    ASSERT_TRUE(s.Until([&] { return s.Shows(s.menu().UI); }));
    GameManager::Instance->GameOver();
    const Ref<GameObject>& panel = std::string(c.scene) == "Playing Endless" ? s.menu().FailEndless : s.menu().FailUI;
    ASSERT_TRUE(s.Until([&] { return s.Shows(panel); }));
    s.Pad(c.button);
    s.Frame(2);
    EXPECT_TRUE(s.Shows(panel));
    EXPECT_FALSE(s.Shows(s.menu().LoadingUI));
    EXPECT_EQ(s.Focused(), "");
    EXPECT_TRUE(s.Until([&] { return s.Focused() == "Restart"; })) << "the panel takes the focus a moment later";
}

INSTANTIATE_TEST_SUITE_P(
    Presses, EndPanelSettles,
    ::testing::Values(SettleCase{"FailureShoot", "Playing Campaign", SDL_CONTROLLER_BUTTON_A},
                      SettleCase{"FailureDash", "Playing Campaign", SDL_CONTROLLER_BUTTON_B},
                      SettleCase{"EndlessResultShoot", "Playing Endless", SDL_CONTROLLER_BUTTON_A}),
    [](const auto& info) { return std::string(info.param.name); });

// The tutorial is no campaign: Next after it goes home, not to the map's
// "campaign complete".
TEST(ShippedScenesTest, NextAfterTheTutorialGoesHome) {
    ShippedScene s("Tutorial");
    ASSERT_TRUE(s.Until([&] { return s.Shows(s.menu().UI); }));
    GameManager::Instance->Victory();
    ASSERT_TRUE(s.Until([&] { return s.Focused() == "Next"; }));
    s.Frame(40);  // the interstitial that closed by itself lets keys through again after a moment
    s.Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(s.Until([&] { return s.scenes->activeScene() == "Menu"; }));
    s.Frame(2);
    EXPECT_FALSE(s.world.Find("Menu")->transform().Find("Campaign Complete")->gameObject().activeSelf());
    EXPECT_EQ(s.Focused(), "Play");
}

// The tutorial played as a new player does, closing each prompt with the
// keyboard; the submarine rides the scroll from start to gate.
TEST(ShippedScenesTest, TheTutorialPromptsMoveShootAndDashThenWinsWithoutALevelResult) {
    ShippedScene s("Tutorial");
    MenuManager& menu = s.menu();
    EXPECT_FALSE(s.Shows(menu.butShoot));
    EXPECT_FALSE(s.Shows(menu.butDash));
    for (const Ref<GameObject>* prompt : {&menu.tutMove, &menu.tutShoot, &menu.tutDash}) {
        ASSERT_TRUE(s.Until([&] { return s.Shows(*prompt); })) << (*prompt)->name;
        EXPECT_EQ(s.timeScale(), 0);
        EXPECT_EQ(s.Focused(), "OK");
        s.Frame(30);
        EXPECT_TRUE(s.Shows(*prompt)) << "it waits for the player";
        s.Key(SDL_SCANCODE_RETURN);
        EXPECT_FALSE(s.Shows(*prompt));
        EXPECT_EQ(s.timeScale(), 1);
    }
    EXPECT_TRUE(s.Shows(menu.butShoot));
    EXPECT_TRUE(s.Shows(menu.butDash));
    EXPECT_TRUE(GlobalValue::TutoriaMove());
    EXPECT_TRUE(GlobalValue::TutorialShoot());
    EXPECT_TRUE(GlobalValue::TutorialDash());
    ASSERT_TRUE(s.Until([&] { return s.Shows(menu.VictotyUI); }));
    EXPECT_EQ(GlobalValue::LevelPass(), 0) << "the tutorial is no campaign level";
}

struct PromptCase {
    const char* name;
    Device device;
    SDL_Scancode key;                 // the keyboard's direction
    SDL_GameControllerButton button;  // the pad's
};
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

class PromptFocus : public ::testing::TestWithParam<PromptCase> {};

// The heads-up display's pause button is for pointers (the keys and the pad
// have their Pause): a direction or Tab on a prompt used to move the focus
// onto it, so the pad's A (which also shoots) pressed it instead of GOT IT,
// and it stayed lit through the play.
TEST_P(PromptFocus, ADirectionKeepsTheFocusOnThePromptAndConfirmAnswersIt) {
    const PromptCase& c = GetParam();
    ShippedScene s("Tutorial");
    MenuManager& menu = s.menu();
    ASSERT_TRUE(s.Until([&] { return s.Shows(menu.tutMove); }));
    const bool keys = c.device == Device::Keyboard;
    keys ? s.Key(c.key) : s.Pad(c.button);
    EXPECT_EQ(s.Focused(), "OK");
    keys ? s.Key(SDL_SCANCODE_RETURN) : s.Pad(SDL_CONTROLLER_BUTTON_A);
    s.Frame();
    EXPECT_FALSE(s.Shows(menu.tutMove));
    EXPECT_FALSE(s.Shows(menu.PauseUI));
    EXPECT_EQ(s.timeScale(), 1);
    EXPECT_EQ(s.Focused(), "") << "nothing stays lit in play";
    keys ? s.Key(SDL_SCANCODE_TAB) : s.Pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(s.Focused(), "") << "nor can Tab light the pause button";
}

INSTANTIATE_TEST_SUITE_P(
    Devices, PromptFocus,
    ::testing::Values(PromptCase{"KeyRight", Device::Keyboard, SDL_SCANCODE_RIGHT, SDL_CONTROLLER_BUTTON_INVALID},
                      PromptCase{"Tab", Device::Keyboard, SDL_SCANCODE_TAB, SDL_CONTROLLER_BUTTON_INVALID},
                      PromptCase{"PadRight", Device::Gamepad, SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
