/*
 * Exercises the slider and the on-screen joystick and shoot button through simulated pointer,
 * finger and key events. Two rigs build the controls at known screen positions, so each expected
 * value can be worked out from the coordinates sent. The slider tests read its value and the
 * rectangles it moves, while the on-screen control tests read the virtual input state that the
 * controls feed. Events are followed by a frame before the results are checked.
 */
#include <gtest/gtest.h>

#include "engine/ui/OnScreenButton.hpp"
#include "engine/ui/OnScreenJoystick.hpp"
#include "engine/ui/Slider.hpp"
#include "ui/UiRig.hpp"

namespace dw {
namespace {

// A 400 x 40 slider centred on the screen: x 440..840, with fill and handle children.
struct SliderRig : test::UiRig {
    SliderRig() {
        GameObject* o = Element("Volume", {640, 360}, {400, 40});
        o->AddComponent<Image>();
        slider = o->AddComponent<Slider>();
        fill = platform.world.CreateObject("Fill", o)->AddComponent<RectTransform>();
        handle = platform.world.CreateObject("Handle", o)->AddComponent<RectTransform>();
        // With no size of its own, the fill gets its width from the slider alone, which lets the
        // test expect exactly 100 pixels at a quarter.
        fill->sizeDelta = {0, 0};
        handle->sizeDelta = {20, 0};
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->minValue = 0;
        slider->maxValue = 10;
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
};

// The value is the pointer's share of the width times the range: (740 - 440) / 400 * 10 = 7.5. At
// x 300 the drag is left of the slider and clamps to 0. At x 540 the share is 0.25, giving 2.5, a
// fill 100 wide and a handle centred on 540.
TEST(SliderTest, PointerSetsTheValueAndTheFillAndHandleFollow) {
    SliderRig rig;
    rig.MouseButton({740, 360}, true);
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.slider->value, 7.5f);
    rig.MouseMove({300, 380});
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.slider->value, 0) << "dragging past the end holds at the minimum";
    rig.MouseMove({540, 380});
    rig.MouseButton({540, 380}, false);
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.slider->value, 2.5f);
    EXPECT_FLOAT_EQ(rig.fill->screenRect().width, 100);
    EXPECT_FLOAT_EQ(rig.handle->screenRect().center().x, 540);
}

TEST(SliderTest, ArrowKeysStepItWhileFocusedAndWholeNumbersRound) {
    SliderRig rig;
    rig.slider->wholeNumbers = true;
    // The step is a share of the range: 0.25 * 10 = 2.5, which acts as 3 with whole numbers. So
    // the value goes from 4 to 7 to 10, holds there at the maximum, and comes back to 7.
    rig.slider->keyStep = 0.25f;
    rig.slider->SetValue(4.4f);
    EXPECT_EQ(rig.slider->value, 4);
    rig.Stroke(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(rig.slider->value, 4) << "no focus yet";
    rig.Stroke(SDL_SCANCODE_TAB);
    rig.Stroke(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(rig.slider->value, 7);
    rig.Stroke(SDL_SCANCODE_RIGHT);
    rig.Stroke(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(rig.slider->value, 10);
    rig.Stroke(SDL_SCANCODE_LEFT);
    EXPECT_EQ(rig.slider->value, 7);
}

TEST(SliderTest, ValueChangesRunItsCalls) {
    SliderRig rig;
    auto* counter = rig.slider->gameObject().AddComponent<test::ClickCounter>();
    rig.slider->onValueChanged.push_back(UICall{&rig.slider->gameObject(), "Hit"});
    rig.slider->SetValue(3);
    // Setting the same value again must not run the calls. The 99 is clamped to 10, which is still
    // a change, so the total is two.
    rig.slider->SetValue(3);
    rig.slider->SetValue(99);
    EXPECT_EQ(counter->clicks, 2);
    EXPECT_EQ(rig.slider->value, 10);
}

// A joystick at (200, 200) with an 80-pixel range, and a shoot button at (1100, 200).
struct ControlsRig : test::UiRig {
    ControlsRig() {
        GameObject* base = Element("Stick", {200, 200}, {180, 180});
        base->AddComponent<Image>();
        stick = base->AddComponent<OnScreenJoystick>();
        stick->movementRange = 80;
        // (90, 90) is the middle of the 180 x 180 base, so the knob starts at the stick's centre.
        stick->handle = Element("Knob", {90, 90}, {70, 70}, base)->GetComponent<RectTransform>();
        GameObject* b = Element("Shoot", {1100, 200}, {110, 110});
        b->AddComponent<Image>();
        shoot = b->AddComponent<OnScreenButton>();
    }
    const VirtualInputState& input() const { return platform.input->virtualInput(); }
    OnScreenJoystick* stick = nullptr;
    OnScreenButton* shoot = nullptr;
};

// Each axis is the finger's offset from the centre divided by the range: 40 / 80 = 0.5 and -20 /
// 80 = -0.25. Screen y grows upwards here, so the finger at y 500 pushes up; its 300 pixels are
// cut to 80, giving 1. Lifting the finger brings the axis and the knob back to 0.
TEST(OnScreenControlsTest, TheJoystickFeedsTheVirtualAxesUpToItsRange) {
    ControlsRig rig;
    rig.Finger(SDL_FINGERDOWN, 1, {240, 180});
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.input().GetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(rig.input().GetAxis("Vertical"), -0.25f);
    rig.Finger(SDL_FINGERMOTION, 1, {200, 500});
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.input().GetAxis("Horizontal"), 0);
    EXPECT_FLOAT_EQ(rig.input().GetAxis("Vertical"), 1) << "held at the edge of its range";
    EXPECT_FLOAT_EQ(rig.stick->handle->anchoredPosition.y, 80);
    rig.Finger(SDL_FINGERUP, 1, {200, 500});
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.input().GetAxis("Vertical"), 0);
    EXPECT_FLOAT_EQ(rig.stick->handle->anchoredPosition.y, 0);
}

TEST(OnScreenControlsTest, TheButtonHoldsItsVirtualButtonWhileTheStickIsInUse) {
    ControlsRig rig;
    // Separate finger ids keep the two controls apart. Finger 1 is 80 pixels right of the stick's
    // centre, its full range, and stays down throughout, so the axis must still read 1 after
    // finger 2 lifts.
    rig.Finger(SDL_FINGERDOWN, 1, {280, 200});
    rig.Finger(SDL_FINGERDOWN, 2, {1100, 200});
    rig.Frame();
    EXPECT_TRUE(rig.input().GetButtonDown("Shoot"));
    EXPECT_TRUE(rig.input().GetButton("Shoot"));
    EXPECT_FLOAT_EQ(rig.input().GetAxis("Horizontal"), 1);
    rig.Frame();
    EXPECT_FALSE(rig.input().GetButtonDown("Shoot"));
    EXPECT_TRUE(rig.input().GetButton("Shoot"));
    // The button spans x 1045 to 1155, so this release is well outside it.
    rig.Finger(SDL_FINGERUP, 2, {1000, 300});
    rig.Frame();
    EXPECT_TRUE(rig.input().GetButtonUp("Shoot")) << "let go off the button still lets go";
    EXPECT_FALSE(rig.input().GetButton("Shoot"));
    EXPECT_FLOAT_EQ(rig.input().GetAxis("Horizontal"), 1);
}

TEST(OnScreenControlsTest, HidingTheControlsLetsGoOfEverything) {
    ControlsRig rig;
    rig.Finger(SDL_FINGERDOWN, 1, {280, 200});
    rig.Finger(SDL_FINGERDOWN, 2, {1100, 200});
    rig.Frame();
    // No finger-up event is sent, so hiding the canvas must itself clear the held button and the
    // axis; otherwise they would stay stuck on.
    rig.canvas->SetActive(false);
    rig.Frame();
    EXPECT_FALSE(rig.input().GetButton("Shoot"));
    EXPECT_FLOAT_EQ(rig.input().GetAxis("Horizontal"), 0);
}

}  // namespace
}  // namespace dw
