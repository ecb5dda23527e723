/*
 * Feeds touch, mouse, key and pad input into a UI rig and checks what the interface then shows for
 * the device in use. A TouchRig holds an on-screen stick and a menu button; the visibility cases
 * replay their steps on a fresh rig, run a frame so that components can react, and ask whether the
 * stick shows. The hint cases reuse the same steps to pick a device, then compare the label's text
 * exactly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/InputSystem.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/InputHint.hpp"
#include "engine/ui/OnScreenJoystick.hpp"
#include "engine/ui/ShowForTouch.hpp"
#include "engine/ui/Text.hpp"
#include "ui/UiRig.hpp"

namespace dw {
namespace {

constexpr Vector2 kStick{200, 200};
constexpr Vector2 kField{900, 300};   // open water: no interface there
constexpr Vector2 kButton{640, 600};  // a menu button

// A stick that shows for touch play only, and a menu button.
struct TouchRig : test::UiRig {
    TouchRig() {
        GameObject* base = Element("Stick", kStick, {180, 180});
        base->AddComponent<Image>();
        stick = base->AddComponent<OnScreenJoystick>();
        stick->movementRange = 80;
        shows = base->AddComponent<ShowForTouch>();
        test::ClickCounter* counter = nullptr;
        AddButton("Menu", kButton, counter);
    }
    // Press, movement and release each get a frame of their own, so the UI sees the pointer held
    // at both ends before it is let go.
    void Drag(Vector2 from, Vector2 to) {
        MouseMove(from);
        MouseButton(from, true);
        Frame();
        MouseMove(to);
        Frame();
        MouseButton(to, false);
        Frame();
    }
    // All three must hold: the component says it shows, its group is fully opaque, and the group
    // takes pointer hits. A missing CanvasGroup counts as hidden.
    bool Visible() const {
        const CanvasGroup* g = shows->GetComponent<CanvasGroup>();
        return shows->shown() && g && g->alpha == 1 && g->blocksRaycasts;
    }
    float Horizontal() const { return platform.input->virtualInput().GetAxis("Horizontal"); }

    OnScreenJoystick* stick = nullptr;
    ShowForTouch* shows = nullptr;
};

using Step = std::function<void(TouchRig&)>;
// The tables further down copy these functions, so the steps must stay above them: globals in one
// source file are initialised in order of definition.
const Step kTapField = [](TouchRig& r) { r.Tap(kField); };
const Step kKey = [](TouchRig& r) { r.Stroke(SDL_SCANCODE_D); };
const Step kPad = [](TouchRig& r) { r.PadStroke(SDL_CONTROLLER_BUTTON_A); };
const Step kClickField = [](TouchRig& r) { r.Click(kField); };
const Step kDragField = [](TouchRig& r) { r.Drag(kField, kField + Vector2{60, 0}); };
const Step kTapButton = [](TouchRig& r) { r.Tap(kButton); };
const Step kTapHiddenStick = [](TouchRig& r) { r.Tap(kStick); };

struct VisibilityCase {
    const char* name;
    std::vector<Step> steps;
    bool shown;
};
void PrintTo(const VisibilityCase& c, std::ostream* os) { *os << c.name; }

class TouchControlsTest : public ::testing::TestWithParam<VisibilityCase> {};

TEST_P(TouchControlsTest, ShowOnlyAfterTouchPlayUntilKeysOrAPad) {
    const VisibilityCase& c = GetParam();
    TouchRig rig;
    rig.Frame();
    for (const Step& step : c.steps) step(rig);
    rig.Frame();
    EXPECT_EQ(rig.Visible(), c.shown);
}

// A mouse drag on open water counts as touch play but a mouse click does not, and a touch on a
// menu button leaves the stick hidden. The last row shows that hiding is not final: a tap after
// keys brings the stick back.
const VisibilityCase kCases[] = {
    {"NothingYet", {}, false},
    {"TouchOnTheField", {kTapField}, true},
    {"TouchWhereTheHiddenStickSits", {kTapHiddenStick}, true},
    {"MouseDragOnTheField", {kDragField}, true},
    {"MouseClickOnTheField", {kClickField}, false},
    {"TouchOnAMenuButton", {kTapButton}, false},
    {"KeysAfterTouch", {kTapField, kKey}, false},
    {"PadAfterTouch", {kTapField, kPad}, false},
    {"TouchAfterKeys", {kKey, kTapField}, true},
};

INSTANTIATE_TEST_SUITE_P(Inputs, TouchControlsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TouchControlsHideTest, AKeyWhileTheStickIsHeldHidesItAndLetsGo) {
    TouchRig rig;
    rig.Tap(kField);
    // The finger lands 80 to the right, the stick's full movementRange, so the axis reads 80 / 80
    // = 1. It is not lifted again, so the 0 expected below has to come from the stick being
    // hidden.
    rig.Finger(SDL_FINGERDOWN, 2, kStick + Vector2{80, 0});
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.Horizontal(), 1);
    rig.Stroke(SDL_SCANCODE_SPACE);
    EXPECT_FALSE(rig.Visible());
    EXPECT_FLOAT_EQ(rig.Horizontal(), 0);
}

struct HintCase {
    const char* name;
    Step device;  // nullptr: nothing used yet
    const char* shown;
};
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class InputHintTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(InputHintTest, NamesTheControlsOfTheDeviceInUse) {
    const HintCase& c = GetParam();
    TouchRig rig;
    GameObject* label = rig.Element("Hint", {640, 360}, {600, 60});
    label->AddComponent<Text>();
    auto* hint = label->AddComponent<InputHint>();
    // A name in braces is replaced by the controls bound to it on that device: {Shoot} reads
    // "Space or J" for keys and "A or X" for the pad.
    hint->keyboard = "Press {Shoot} to fire, {Vertical} to steer";
    hint->gamepad = "Press {Shoot} to fire, the {Vertical} to steer";
    hint->touch = "Tap the rocket button";
    // An empty std::function tests false here; calling it would throw.
    if (c.device) c.device(rig);
    rig.Frame();
    EXPECT_EQ(label->GetComponent<Text>()->text, c.shown);
}

const HintCase kHints[] = {
    {"NothingYetMeansKeys", nullptr, "Press Space or J to fire, Up/Down or W/S to steer"},
    {"Keyboard", kKey, "Press Space or J to fire, Up/Down or W/S to steer"},
    {"Gamepad", kPad, "Press A or X to fire, the left stick or d-pad to steer"},
    {"Touch", kTapField, "Tap the rocket button"},
};

INSTANTIATE_TEST_SUITE_P(Devices, InputHintTest, ::testing::ValuesIn(kHints),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputHintRebindTest, AChangedBindingShowsInTheHint) {
    TouchRig rig;
    InputBindings bindings = InputBindings::Defaults();
    for (ButtonBinding& b : bindings.buttons) {
        if (b.name == "Shoot") b.keys = {Key::LeftControl, static_cast<Key>(SDL_SCANCODE_COMMA)};
    }
    // The loop edited a local copy, so the new keys count only once the whole set is handed over.
    // Nothing else in the defaults changes.
    rig.platform.input->SetBindings(bindings);
    GameObject* label = rig.Element("Hint", {640, 360}, {600, 60});
    label->AddComponent<Text>();
    label->AddComponent<InputHint>()->keyboard = "Press {Shoot}";
    rig.Frame();
    EXPECT_EQ(label->GetComponent<Text>()->text, "Press Left Ctrl or Comma") << "a mark is named, not shown";
}

}  // namespace
}  // namespace dw
