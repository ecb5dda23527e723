/*
 * Drives buttons with simulated mouse, touch, keyboard and gamepad input and counts the clicks
 * that arrive. Each test builds a fresh rig, places a button wired to a counter, sends input and
 * compares the count or the drawn colour. The parameterized tests run one body over a table of
 * cases, so a new case is a new row with its expected counts. The remaining tests cover where a
 * press must end, what lies on top, and how bad click bindings are reported.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.hpp"
#include "ui/UiRig.hpp"

namespace dw {
namespace {

using test::ClickCounter;

constexpr Vector2 kCentre{640, 360};

enum class Way { Mouse, Touch, Keyboard, Gamepad };

struct ActivationCase {
    const char* name;
    Way way;
    bool interactable;
    int clicks;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const ActivationCase& c, std::ostream* os) { *os << c.name; }

class ButtonActivationTest : public ::testing::TestWithParam<ActivationCase> {};

TEST_P(ButtonActivationTest, ClicksOnceWhenItCan) {
    const ActivationCase& c = GetParam();
    test::UiRig rig;
    ClickCounter* counter = nullptr;
    Button* button = rig.AddButton("Play", kCentre, counter);
    button->interactable = c.interactable;
    rig.Frame();
    switch (c.way) {
        case Way::Mouse:
            rig.Click(kCentre);
            break;
        case Way::Touch:
            rig.Tap(kCentre);
            break;
        case Way::Keyboard:
            // Keyboard and gamepad have no position, so the first stroke moves focus to the button
            // and the second activates what has focus. The gamepad case does the same with its
            // shoulder button and A.
            rig.Stroke(SDL_SCANCODE_TAB);
            rig.Stroke(SDL_SCANCODE_RETURN);
            break;
        case Way::Gamepad:
            rig.PadStroke(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
            rig.PadStroke(SDL_CONTROLLER_BUTTON_A);
            break;
    }
    EXPECT_EQ(counter->clicks, c.clicks);
}

// The lambda turns each case name into part of the test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ways, ButtonActivationTest,
                         ::testing::Values(ActivationCase{"Mouse", Way::Mouse, true, 1},
                                           ActivationCase{"Touch", Way::Touch, true, 1},
                                           ActivationCase{"KeyboardFocus", Way::Keyboard, true, 1},
                                           ActivationCase{"GamepadFocus", Way::Gamepad, true, 1},
                                           ActivationCase{"DisabledMouse", Way::Mouse, false, 0},
                                           ActivationCase{"DisabledTouch", Way::Touch, false, 0},
                                           ActivationCase{"DisabledKeyboard", Way::Keyboard, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ButtonTest, APressCountsOnlyWhenReleasedOverTheButton) {
    test::UiRig rig;
    ClickCounter* counter = nullptr;
    rig.AddButton("Play", kCentre, counter);
    rig.MouseButton(kCentre, true);
    rig.Frame();
    // The release lands far from the button, so the press that began on it must not count.
    rig.MouseMove({900, 100});
    rig.MouseButton({900, 100}, false);
    rig.Frame();
    EXPECT_EQ(counter->clicks, 0);
    // These offsets pin the button's edges: 99 across and 39 down is inside, while 102 across is
    // just outside.
    rig.Click({kCentre.x + 99, kCentre.y - 39});
    EXPECT_EQ(counter->clicks, 1) << "the corner is still the button";
    rig.Click({kCentre.x + 102, kCentre.y});
    EXPECT_EQ(counter->clicks, 1);
}

TEST(ButtonTest, ItsLookFollowsHoverPressAndDisable) {
    test::UiRig rig;
    ClickCounter* counter = nullptr;
    Button* button = rig.AddButton("Play", kCentre, counter);
    button->normalColor = {1, 1, 1, 1};
    button->highlightedColor = {0, 1, 0, 1};
    button->pressedColor = {1, 0, 0, 1};
    button->disabledColor = {0, 0, 1, 1};
    // Draws afresh at each call, so every check sees the state left by the input just before it.
    auto colourAtCentre = [&] { return rig.platform.Draw().At(640, 360); };
    EXPECT_TRUE(colourAtCentre().Near(Color::white()));
    rig.MouseMove(kCentre);
    EXPECT_TRUE(colourAtCentre().Near({0, 1, 0, 1}));
    rig.MouseButton(kCentre, true);
    EXPECT_TRUE(colourAtCentre().Near({1, 0, 0, 1}));
    rig.MouseButton(kCentre, false);
    // The pointer still rests on the button, so this also shows that the disabled colour wins over
    // the highlighted one.
    button->interactable = false;
    EXPECT_TRUE(colourAtCentre().Near({0, 0, 1, 1}));
}

// A panel with a backdrop and a button of its own lies over a second button;
// its group decides what clicks and focus reach.
struct GroupCase {
    const char* name;
    float alpha;
    bool interactable;
    bool blocksRaycasts;
    // Expected totals for the two buttons after the same input: two mouse clicks and one Return.
    int panelClicks;
    int underClicks;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class CanvasGroupInputTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(CanvasGroupInputTest, GatesInputBelowIt) {
    const GroupCase& c = GetParam();
    test::UiRig rig;
    ClickCounter* under = nullptr;
    rig.AddButton("Under", kCentre, under);
    GameObject* panel = rig.Element("Panel", kCentre, {600, 400});
    panel->AddComponent<Image>();
    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = c.alpha;
    group->interactable = c.interactable;
    group->blocksRaycasts = c.blocksRaycasts;
    ClickCounter* onPanel = nullptr;
    // The panel is 600 x 400 around (640, 360), so its lower left corner is (340, 160), and adding
    // (100, 100) gives the screen point.
    rig.AddButton("OnPanel", {100, 100}, onPanel, panel);  // at (440, 260) on screen
    rig.Click(kCentre);
    rig.Click({440, 260});
    // Two Tabs reach the second button when both can take focus. When the group keeps its own
    // button out, focus ends on the one underneath.
    rig.Stroke(SDL_SCANCODE_TAB);
    rig.Stroke(SDL_SCANCODE_TAB);
    rig.Stroke(SDL_SCANCODE_RETURN);
    EXPECT_EQ(onPanel->clicks, c.panelClicks);
    EXPECT_EQ(under->clicks, c.underClicks);
}

// Visible: the backdrop swallows the centre click, then the panel's button gets the second click
// and Return. Transparent: the centre click and Return both reach the lower button.
// NotInteractable: the panel still blocks the mouse, so only Return gets to the lower button.
// PassesPointersThrough: the centre click falls through to the lower button, the second click hits
// neither, and Return still activates the panel's button.
INSTANTIATE_TEST_SUITE_P(Groups, CanvasGroupInputTest,
                         ::testing::Values(GroupCase{"Visible", 1, true, true, 2, 0},
                                           GroupCase{"Transparent", 0, true, true, 0, 2},
                                           GroupCase{"NotInteractable", 1, false, true, 0, 1},
                                           GroupCase{"PassesPointersThrough", 1, true, false, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ButtonTest, AnImageOnTopBlocksTheButtonUnderIt) {
    test::UiRig rig;
    ClickCounter* counter = nullptr;
    rig.AddButton("Play", kCentre, counter);
    // Added after the button, so it lies on top and takes the click until it stops being a raycast
    // target.
    Image* cover = rig.Element("Cover", kCentre, {100, 100})->AddComponent<Image>();
    rig.Click(kCentre);
    EXPECT_EQ(counter->clicks, 0);
    cover->raycastTarget = false;
    rig.Click(kCentre);
    EXPECT_EQ(counter->clicks, 1);
}

TEST(ButtonTest, ClickBindingsAreCheckedByName) {
    test::UiRig rig;
    ClickCounter* counter = nullptr;
    Button* button = rig.AddButton("Play", kCentre, counter);
    EXPECT_EQ(button->CheckLoaded(), "");
    // The rig's own call already holds index 0, so the bad one is reported as onClick/1. The list
    // assigned below starts again at 0.
    button->onClick.push_back(UICall{&counter->gameObject(), "Jump"});
    EXPECT_EQ(button->CheckLoaded(), "onClick/1: no method \"Jump\" on \"Play\"");
    button->onClick = {UICall{nullptr, "Hit"}};
    EXPECT_EQ(button->CheckLoaded(), "onClick/0: no target object");
}

}  // namespace
}  // namespace dw
