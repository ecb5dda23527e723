/*
 * Drives InputSystem through SDL's own event queue and checks what game code then reads from it.
 * The helpers push made-up key, stick and pad events, world.Frame lets the system take them in,
 * and the getters are compared afterwards, so a pushed event shows only after the next frame.
 * Injected values and virtual controls are set directly on the system instead. The remaining tests
 * need no world: they write small JSON files to a temporary folder and check how InputBindings
 * loads, saves and rejects them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/World.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/VirtualInput.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

// The ramp values below depend on this step: ten frames bring an axis to 0.5, which is 0.05 a
// frame.
constexpr float kFrame = 1.0f / 60;

void Push(SDL_Event e) { SDL_PushEvent(&e); }

void KeyEvent(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Only the scancode is filled in, so the bindings have to match on the key's position and not
    // on its keycode.
    e.key.keysym.scancode = code;
    Push(e);
}

void StickEvent(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    // The same id as in PadEvent, so stick and button events come from one controller.
    e.caxis.which = 3;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    Push(e);
}

void PadEvent(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = 3;
    e.cbutton.button = static_cast<Uint8>(b);
    Push(e);
}

class InputSystemTest : public ::testing::Test {
protected:
    // The world is declared before the reference, so it is already built when the system is added
    // to it.
    InputSystemTest() : input(world.AddSystem<InputSystem>(world)) {
        // The SDL queue is shared by the whole process; events left by an earlier test would
        // otherwise arrive in this one's first frame.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Down and up edges last one frame, so with n above 1 the edges of the earlier frames are gone
    // when this returns.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    World world;
    InputSystem& input;
};

TEST_F(InputSystemTest, ButtonsGoDownAndUpForOneFrameEach) {
    KeyEvent(SDL_SCANCODE_SPACE, true);
    Frame();
    EXPECT_TRUE(input.GetButtonDown("Shoot"));
    EXPECT_TRUE(input.GetButton("Shoot"));
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetButtonDown("Shoot")) << "the static calls read the same system";
    Frame();
    EXPECT_FALSE(input.GetButtonDown("Shoot"));
    EXPECT_TRUE(input.GetButton("Shoot"));

    // Space and J are both bound to Shoot. J goes down before Space comes up within the same
    // frame, so the button passes from one key to the other without an up edge.
    KeyEvent(SDL_SCANCODE_J, true);
    KeyEvent(SDL_SCANCODE_SPACE, false);
    Frame();
    EXPECT_FALSE(input.GetButtonUp("Shoot")) << "J still holds it";
    KeyEvent(SDL_SCANCODE_J, false);
    Frame();
    EXPECT_TRUE(input.GetButtonUp("Shoot"));
    EXPECT_FALSE(input.GetButton("Shoot"));

    // B on the pad and K on the keyboard are both bound to Dash; together they make one press and
    // leave Shoot alone.
    PadEvent(SDL_CONTROLLER_BUTTON_B, true);
    KeyEvent(SDL_SCANCODE_K, true);
    Frame();
    EXPECT_TRUE(input.GetButtonDown("Dash"));
    EXPECT_FALSE(input.GetButton("Shoot"));
}

// The one-handed controls dash with the left trigger: it presses at half its
// pull and lets go below; SDL's buttons beyond the standard pad press nothing.
TEST_F(InputSystemTest, ATriggerPulledPastHalfwayPressesWhatItIsBoundTo) {
    input.SetBindings(InputBindings::OneHanded());
    // 12000 of 32767 is about 0.37 of the pull, under the half. The later 30000 is about 0.92 and
    // 20000 about 0.61, both past it.
    StickEvent(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 12000);
    Frame();
    EXPECT_FALSE(input.GetButton("Dash"));
    StickEvent(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000);
    Frame();
    EXPECT_TRUE(input.GetButtonDown("Dash"));
    EXPECT_EQ(input.lastDevice(), InputDevice::Gamepad);
    StickEvent(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 20000);
    Frame();
    EXPECT_TRUE(input.GetButton("Dash")) << "still past half";
    StickEvent(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    Frame();
    EXPECT_TRUE(input.GetButtonUp("Dash"));
    PadEvent(SDL_CONTROLLER_BUTTON_PADDLE1, true);
    Frame();
    EXPECT_FALSE(input.FirstPadButtonDown().has_value());
}

TEST_F(InputSystemTest, KeysRampTheAxisAndRawReadsThemAsTheyAre) {
    KeyEvent(SDL_SCANCODE_RIGHT, true);
    // Ten frames at 0.05 each give 0.5, while the raw value is already at its full 1.
    Frame(10);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1);
    KeyEvent(SDL_SCANCODE_A, true);
    Frame();
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0) << "both directions held cancel";
    // Only A is left, pulling the other way. The axis drops what remains of its positive value at
    // once instead of running down through it, so one frame gives -0.05.
    KeyEvent(SDL_SCANCODE_RIGHT, false);
    Frame();
    EXPECT_NEAR(input.GetAxis("Horizontal"), -0.05f, 1e-4f) << "snapped to 0, then one frame toward -1";
    KeyEvent(SDL_SCANCODE_A, false);
    PadEvent(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    // Thirty steps of 0.05 would add up to 1.5, so this also shows the value stopping at 1. The
    // same frames let Horizontal fall back from -0.05 to 0.
    Frame(30);
    EXPECT_EQ(input.GetAxis("Vertical"), 1) << "the d-pad ramps like keys";
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0, 1e-6f);
}

struct StickCase {
    const char* name;
    SDL_GameControllerAxis axis;
    // SDL's raw range, -32768 to 32767, where positive is right or down.
    Sint16 raw;
    const char* axisName;
    float expected;
};

void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }

// The fixture is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class StickTest : public InputSystemTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickTest, SticksSkipTheRampWithADeadZone) {
    const StickCase& c = GetParam();
    StickEvent(c.axis, c.raw);
    // One frame is enough to tell: a ramped axis would have reached only 0.05.
    Frame();
    EXPECT_NEAR(input.GetAxis(c.axisName), c.expected, 2e-3f);
}

// The halfway value fits a dead zone of 0.19 with the rest stretched over 0 to 1: 19497 / 32767 is
// 0.595, and (0.595 - 0.19) / 0.81 is 0.5. 6000 is 0.183, still inside the zone.
INSTANTIATE_TEST_SUITE_P(
    Deflections, StickTest,
    ::testing::Values(StickCase{"InsideDeadZone", SDL_CONTROLLER_AXIS_LEFTX, 6000, "Horizontal", 0},
                      StickCase{"HalfwayPastDeadZone", SDL_CONTROLLER_AXIS_LEFTX, 19497, "Horizontal", 0.5f},
                      StickCase{"FullRight", SDL_CONTROLLER_AXIS_LEFTX, 32767, "Horizontal", 1},
                      StickCase{"FullLeft", SDL_CONTROLLER_AXIS_LEFTX, -32768, "Horizontal", -1},
                      StickCase{"DownIsNegative", SDL_CONTROLLER_AXIS_LEFTY, 32767, "Vertical", -1},
                      StickCase{"RightStickIsNotBound", SDL_CONTROLLER_AXIS_RIGHTX, 32767, "Horizontal", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputSystemTest, InjectedValuesHoldUntilChangedAndOverrideTheDevices) {
    // Held down for the whole test, so there is a device value for the injection to cover and to
    // uncover at the end.
    KeyEvent(SDL_SCANCODE_LEFT, true);
    input.InjectAxis("Horizontal", 0.25f);
    input.InjectButton("Dash", true);
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.25f);
    // An injected axis skips the ramp and reads the same both ways.
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.25f);
    EXPECT_TRUE(input.GetButtonDown("Dash"));
    Frame(5);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.25f);
    EXPECT_TRUE(input.GetButton("Dash"));
    EXPECT_FALSE(input.GetButtonDown("Dash"));
    // Injecting false is still an injection: it lets go of the button with a normal up edge. Only
    // ClearInjection hands control back to the devices.
    input.InjectButton("Dash", false);
    Frame();
    EXPECT_TRUE(input.GetButtonUp("Dash"));
    input.ClearInjection();
    Frame();
    EXPECT_LT(input.GetAxis("Horizontal"), 0) << "the held key shows again";
}

TEST_F(InputSystemTest, LosingFocusLetsGoOfHeldKeys) {
    KeyEvent(SDL_SCANCODE_SPACE, true);
    Frame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(e);
    // No key-up for Space was pushed, so the release seen here comes from the focus loss alone.
    // Without it a key let go in another window would stay held.
    Frame();
    EXPECT_FALSE(input.focused());
    EXPECT_TRUE(input.focusChanged());
    EXPECT_FALSE(input.GetButton("Shoot"));
    EXPECT_TRUE(input.GetButtonUp("Shoot"));
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(e);
    // SDL_Event is a union, so it is cleared before it is used as another kind of event. Push has
    // already copied the focus event into the queue.
    e = SDL_Event{};
    e.type = SDL_QUIT;
    Push(e);
    Frame();
    EXPECT_TRUE(input.focused());
    EXPECT_TRUE(input.quitRequested());
}

TEST(VirtualInputTest, ControlsHoldButtonsTogetherAndReadAsEdgesPerFrame) {
    World world;
    auto& input = world.AddSystem<InputSystem>(world);
    VirtualInputState& v = input.virtualInput();
    world.Frame(kFrame);
    // Two presses stand for two on-screen controls on the same button. Holds are counted, so it
    // takes two releases to let go.
    v.Press("Shoot");
    v.Press("Shoot");
    v.SetAxis("Horizontal", -0.5f);
    // Virtual controls take effect at once, without waiting for a frame; the next frame only ends
    // the down edge.
    EXPECT_TRUE(VirtualInput::GetButtonDown("Shoot"));
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), -0.5f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0) << "the engine's own axes are separate";
    world.Frame(kFrame);
    EXPECT_FALSE(VirtualInput::GetButtonDown("Shoot"));
    v.Release("Shoot");
    EXPECT_TRUE(VirtualInput::GetButton("Shoot")) << "a second control still holds it";
    v.Release("Shoot");
    EXPECT_TRUE(VirtualInput::GetButtonUp("Shoot"));
    v.Reset();
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0);
}

TEST(InputBindingsTest, AFileReplacesEntriesByNameAndAddsNewOnes) {
    test::TempFolder folder;
    std::ofstream(folder / "input.json") << R"({
      "axes": [ { "name": "Horizontal", "negative": ["Q"], "positive": ["E"], "gravity": 10 },
                { "name": "Throttle", "positive": ["Left Shift"], "stick": "righty", "invertStick": true } ],
      "buttons": [ { "name": "Shoot", "keys": ["Return"], "pad": ["y"] } ] })";
    // The file is laid over the defaults: Horizontal and Shoot are changed, Throttle is added, and
    // Dash, which it doesn't mention, stays.
    InputBindings b = InputBindings::Load(folder / "input.json");
    const AxisBinding* h = b.FindAxis("Horizontal");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->negativeKeys, std::vector<Key>{Key::Q});
    EXPECT_EQ(h->gravity, 10);
    EXPECT_EQ(h->stick, SDL_CONTROLLER_AXIS_LEFTX) << "what the file leaves out keeps its default";
    ASSERT_NE(b.FindAxis("Throttle"), nullptr);
    EXPECT_EQ(b.FindAxis("Throttle")->stick, SDL_CONTROLLER_AXIS_RIGHTY);
    EXPECT_EQ(b.FindButton("Shoot")->keys, std::vector<Key>{Key::Return});
    EXPECT_EQ(b.FindButton("Shoot")->buttons, std::vector<PadButton>{PadButton::North});
    EXPECT_NE(b.FindButton("Dash"), nullptr);
    // A missing file is no error and gives the plain defaults, where Shoot has two keys, Space and
    // J.
    EXPECT_EQ(InputBindings::Load(folder / "missing.json").FindButton("Shoot")->keys.size(), 2u);
}

// What the settings panel saves comes back on the next start, every binding of an action kept.
TEST(InputBindingsTest, SavedBindingsLoadAsTheyWereWithSeveralPerAction) {
    test::TempFolder folder;
    InputBindings b = InputBindings::Defaults();
    b.Keys("Shoot", 0)->push_back(Key::L);
    b.PadButtons("Shoot", 0)->push_back(PadButton::North);
    // An emptied list is the hard case: a field left out of the file keeps its default, so Save
    // has to write the empty list for it to come back empty.
    b.Keys("Vertical", 1)->clear();
    b.PadButtons("Horizontal", -1)->push_back(PadButton::LeftShoulder);
    b.PadButtons("Dash", 0)->push_back(PadButton::LeftTrigger);
    ASSERT_TRUE(b.Save(folder / "input.json"));
    InputBindings again = InputBindings::Load(folder / "input.json");
    EXPECT_EQ(again.FindButton("Shoot")->keys, (std::vector<Key>{Key::Space, Key::J, Key::L}));
    EXPECT_EQ(again.FindButton("Shoot")->buttons, (std::vector<PadButton>{PadButton::South, PadButton::West, PadButton::North}));
    EXPECT_TRUE(again.FindAxis("Vertical")->positiveKeys.empty());
    EXPECT_EQ(again.FindAxis("Vertical")->stick, SDL_CONTROLLER_AXIS_LEFTY);
    EXPECT_TRUE(again.FindAxis("Vertical")->invertStick);
    EXPECT_EQ(again.FindAxis("Horizontal")->negativeButtons, (std::vector<PadButton>{PadButton::DpadLeft, PadButton::LeftShoulder}));
    EXPECT_EQ(again.FindButton("Dash")->buttons.back(), PadButton::LeftTrigger);
    // An unknown name gives null, so callers must check names they did not take from the bindings.
    EXPECT_EQ(again.Keys("Nothing", 0), nullptr);
    EXPECT_FALSE(b.Save(folder / "no folder" / "input.json")) << "a file it cannot write is reported";
}

TEST(InputBindingsTest, ABrokenFileIsSetAsideForTheDefaults) {
    test::TempFolder folder;
    std::ofstream(folder / "input.json") << R"({"buttons": [{"name": "Shoot", "keys": ["Hyper"]}]})";
    // Where Load throws for such a file, this call returns the defaults and renames the file, so
    // the next start does not meet it again.
    InputBindings b = InputBindings::LoadOrDefaults(folder / "input.json");
    EXPECT_EQ(b.FindButton("Shoot")->keys, (std::vector<Key>{Key::Space, Key::J}));
    EXPECT_FALSE(std::filesystem::exists(folder / "input.json"));
    EXPECT_TRUE(std::filesystem::exists(folder / "input.json.broken")) << "the player's edit is kept";
}

struct BadBindingCase {
    const char* name;
    const char* json;
    // The JSON pointer the error must carry, counting entries from 0: /buttons/0/keys/1 is the
    // second key of the first button. It is empty when the text does not parse at all.
    const char* place;
};

void PrintTo(const BadBindingCase& c, std::ostream* os) { *os << c.name; }

class InputBindingsErrorTest : public ::testing::TestWithParam<BadBindingCase> {};

TEST_P(InputBindingsErrorTest, NamesThePlace) {
    test::TempFolder folder;
    std::ofstream(folder / "input.json") << GetParam().json;
    try {
        InputBindings::Load(folder / "input.json");
        // Reached only if Load returns. An exception of another type is not caught here and fails
        // the test as well.
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.pointer(), GetParam().place) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputBindingsErrorTest,
    ::testing::Values(BadBindingCase{"NotJson", "{", ""},
                      BadBindingCase{"UnknownKey", R"({"buttons": [{"name": "Shoot", "keys": ["Space", "Hyper"]}]})",
                                     "/buttons/0/keys/1"},
                      BadBindingCase{"UnknownPadButton", R"({"buttons": [{"name": "Shoot", "pad": ["z"]}]})",
                                     "/buttons/0/pad/0"},
                      BadBindingCase{"UnknownStick", R"({"axes": [{"name": "Horizontal", "stick": "wheel"}]})",
                                     "/axes/0/stick"},
                      BadBindingCase{"NoName", R"({"axes": [{"positive": ["D"]}]})", "/axes/0/name"},
                      BadBindingCase{"NumberAsText", R"({"axes": [{"name": "Vertical", "gravity": "fast"}]})",
                                     "/axes/0/gravity"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
