/*
 * Interrupts a running campaign play by taking away the window's focus, hiding the window or
 * unplugging the gamepad, and checks that the pause panel comes up and waits for the player.
 * Window events are pushed to the headless platform and pad input goes through a virtual SDL
 * joystick; both take effect in the frames run afterwards. Resuming takes a deliberate press,
 * since neither regained focus nor a new pad ends the pause.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/InputSystem.hpp"
#include "flow/GameManager.hpp"
#include "player/Player.hpp"
#include "support/ShippedScene.hpp"

namespace dw {
namespace {

using test::ShippedScene;

// A gamepad plugged in through SDL's virtual joystick driver, as a real one
// arrives: SDL reports it, the input system opens it, its stick and buttons
// come as controller events.
class VirtualPad {
public:
    VirtualPad() {
        // The test's hidden window never has the keyboard focus, without which SDL drops pad events.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        // A failed attach returns a negative index. joystick_ then stays null, which plugged()
        // reports, so a test can stop before it moves a stick that does not exist.
        joystick_ = index_ >= 0 ? SDL_JoystickOpen(index_) : nullptr;
    }
    ~VirtualPad() { Unplug(); }
    // A copy would close and detach the same joystick a second time.
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool plugged() const { return joystick_ != nullptr; }
    // The axis keeps its value until it is set again, so one call holds the stick over many
    // frames.
    void Stick(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    void Unplug() {
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        SDL_JoystickDetachVirtual(index_);
        // Makes a second Unplug do nothing. The hot-plug test attaches a new pad before the old
        // object is destroyed; without this the old destructor would detach an index that the new
        // pad may hold by then.
        joystick_ = nullptr;
    }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

void PushWindow(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    // The event waits for the next Frame, so two pushes in a row are handled in the same one.
    test::HeadlessPlatform::Push(e);
}

// Returns from its constructor once the HUD is up, so a test starts with the play running and not
// on the start panel.
struct Playing : ShippedScene {
    explicit Playing(bool live, bool withPads = false) : ShippedScene("Playing Campaign", !withPads) {
        // A recorded run never pauses on its own; a player's run does.
        platform->pauseOnFocusLoss = live;
        Until([&] { return Shows(menu().UI); });
    }
    // Asks for both the panel and stopped time, since either one alone is not the pause a player
    // would see.
    bool paused() const { return Shows(MenuManager::Instance->PauseUI) && timeScale() == 0; }
};

struct FocusCase {
    const char* name;
    bool live;
};
void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class FocusLoss : public ::testing::TestWithParam<FocusCase> {};

TEST_P(FocusLoss, ShowsThePausePanelWhichStaysUntilThePlayerResumes) {
    const FocusCase& c = GetParam();
    Playing s(c.live);
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    s.Frame();
    EXPECT_EQ(s.paused(), c.live);
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Thirty frames give a late, automatic resume the time to show itself.
    s.Frame(30);
    EXPECT_EQ(s.paused(), c.live) << "coming back leaves the panel up";
    if (!c.live) return;
    // The Return key presses whatever has the focus, so this must hold before the key below can
    // resume the play.
    EXPECT_EQ(s.Focused(), "Resume");
    s.Key(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(s.paused());
    EXPECT_TRUE(s.Shows(s.menu().UI));
}

INSTANTIATE_TEST_SUITE_P(Runs, FocusLoss,
                         ::testing::Values(FocusCase{"PlayersRun", true}, FocusCase{"RecordedRun", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Away and back between two frames: a browser tab put behind another gets no frames until it is shown again,
// so both events arrive in the same frame; the player was still away.
struct AwayCase {
    const char* name;
    SDL_WindowEventID away;
    SDL_WindowEventID back;
};
void PrintTo(const AwayCase& c, std::ostream* os) { *os << c.name; }

class AwayAndBack : public ::testing::TestWithParam<AwayCase> {};

TEST_P(AwayAndBack, WithinOneFrameStillShowsThePausePanel) {
    Playing s(true);
    // No frame runs between the two pushes. When the frame comes the window is already back, so
    // looking at its final state alone would miss that the player was away.
    PushWindow(GetParam().away);
    PushWindow(GetParam().back);
    s.Frame();
    EXPECT_TRUE(s.paused());
    EXPECT_FALSE(s.platform->paused()) << "back in focus: time and sound run under the panel";
}

INSTANTIATE_TEST_SUITE_P(Events, AwayAndBack,
                         ::testing::Values(AwayCase{"FocusLostAndGained", SDL_WINDOWEVENT_FOCUS_LOST,
                                                    SDL_WINDOWEVENT_FOCUS_GAINED},
                                           AwayCase{"HiddenAndShown", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GamepadHotPlug, UnpluggingPausesAndAPadPluggedInAgainResumesAndSteers) {
    Playing s(true, true);
    // The pad is attached after the scene is up, so it arrives as a newly plugged device; the
    // frame below lets the input system open it.
    auto pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad->plugged()) << SDL_GetError();
    s.Frame();
    ASSERT_EQ(s.world.GetSystem<InputSystem>()->connectedGamepads(), 1);
    const Transform& sub = GameManager::Instance->session.player.get()->transform();

    pad->Stick(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // up
    float before = sub.position().y;
    s.Frame(20);
    EXPECT_GT(sub.position().y, before + 0.3f) << "the pad steers";

    pad->Unplug();
    s.Frame();
    EXPECT_TRUE(s.paused());
    EXPECT_EQ(s.world.GetSystem<InputSystem>()->connectedGamepads(), 0);
    s.Frame(30);
    EXPECT_TRUE(s.paused()) << "the game waits for the player";

    pad = std::make_unique<VirtualPad>();
    s.Frame();
    EXPECT_TRUE(s.paused()) << "plugging in alone does not resume";
    // The press and the release get a frame each, so that the game sees a complete button press.
    for (bool down : {true, false}) {
        pad->Button(SDL_CONTROLLER_BUTTON_A, down);
        s.Frame();
    }
    EXPECT_FALSE(s.paused()) << "the pad's South presses Resume";
    // Steers the opposite way from before, so that leftover upward movement cannot pass for a
    // response to the new pad.
    pad->Stick(SDL_CONTROLLER_AXIS_LEFTY, 32767);  // down
    before = sub.position().y;
    s.Frame(20);
    EXPECT_LT(sub.position().y, before - 0.3f) << "and steers again";
}

}  // namespace
}  // namespace dw
