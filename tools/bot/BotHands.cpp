/*
 * Turns what the bot wants into game input, by one of two routes. With named inputs, steering and
 * button wishes are injected as soon as they are given, and the sending step does nothing. For
 * touch they are only stored, and the sending step, called after them in a frame, compares them
 * with which fingers are already down and pushes the Down, Move or Up events that close the gap.
 * Hidden controls are first brought up by a tap, before stick or buttons get anything.
 */
#include "tools/bot/BotHands.hpp"

#include <cmath>

#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/OnScreenButton.hpp"
#include "engine/ui/OnScreenJoystick.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ShowForTouch.hpp"

namespace dw {
namespace {

// Apart from the ids 1 to 3 of the stick, Shoot and Dash fingers, so that lifting the tap cannot
// end one of their touches.
constexpr std::int64_t kTapFinger = 4;
constexpr Vector2 kOpenWater{640, 80};  // low in the middle: between the stick's side and the buttons' side
constexpr float kAtRest = 0.02f;        // a deflection this small lifts the stick finger

Vector2 CentreOf(const Behaviour& b, const RectTransform* rect) {
    const RectTransform* r = rect ? rect : b.GetComponent<RectTransform>();
    return r ? r->screenRect().center() : Vector2{};
}

bool Shown(const Behaviour& control) {
    const ShowForTouch* shows = control.GetComponent<ShowForTouch>();
    return control.gameObject().activeInHierarchy() && (!shows || shows->shown());
}

}  // namespace

void BotHands::Steer(float horizontal, float vertical) {
    if (!touch_) {
        input_.InjectAxis("Horizontal", horizontal);
        input_.InjectAxis("Vertical", vertical);
        return;
    }
    // Kept until the next call. A diagonal {1, 1} has length 1.41 and becomes about {0.71, 0.71};
    // {0.6, 0.6} is within the ring and stays as it is.
    wantedStick_ = {horizontal, vertical};
    // Past the ring a floating stick would drag it along, and a fixed one reads no more anyway.
    if (wantedStick_.magnitude() > 1) wantedStick_ = wantedStick_.normalized();
}

void BotHands::Hold(std::string_view button, bool held) {
    if (!touch_) {
        input_.InjectButton(button, held);
        return;
    }
    (button == "Dash" ? dash_ : shoot_).wanted = held;
}

OnScreenButton* BotHands::ButtonNamed(std::string_view name) const {
    world_.FindObjectsOfType(buttons_);
    for (OnScreenButton* b : buttons_) {
        if (b->buttonName == name) return b;
    }
    return nullptr;
}

void BotHands::Send() {
    if (!touch_) return;
    // A tap spans two calls, Down in one and Up in the next, and the stick and buttons wait
    // meanwhile.
    if (tapping_) {
        InputSystem::PushFinger(kTapFinger, PointerPhase::Up, kOpenWater);
        tapping_ = false;
        return;
    }
    const OnScreenJoystick* stick = world_.FindObjectOfType<OnScreenJoystick>();
    if (!stick) return;
    if (!Shown(*stick)) {
        InputSystem::PushFinger(kTapFinger, PointerPhase::Down, kOpenWater);
        tapping_ = true;
        return;
    }
    SendStick(*stick);
    SendButton(shoot_, "Shoot");
    SendButton(dash_, "Dash");
}

void BotHands::SendStick(const OnScreenJoystick& stick) {
    // Each axis is tested alone: {0.01, 0.03} still steers, {0.01, 0.01} lifts the finger.
    const bool wanted = std::fabs(wantedStick_.x) > kAtRest || std::fabs(wantedStick_.y) > kAtRest;
    if (!wanted) {
        if (stick_.down) InputSystem::PushFinger(stick_.id, PointerPhase::Up, stickFrom_);
        stick_.down = false;
        return;
    }
    if (!stick_.down) {
        // Down at the ring's centre, which a floating stick leaves where it is; the drag steers from the next frame.
        stickFrom_ = CentreOf(stick, stick.ring.get());
        InputSystem::PushFinger(stick_.id, PointerPhase::Down, stickFrom_);
        stick_.down = true;
        return;
    }
    // Measured from where the finger came down, not from its last place, so repeated moves do not
    // add up: {0.5, 0} with a range of 100 stays 50 to the right.
    InputSystem::PushFinger(stick_.id, PointerPhase::Move, stickFrom_ + wantedStick_ * stick.movementRange);
}

void BotHands::SendButton(Finger& finger, std::string_view name) {
    if (finger.wanted == finger.down) return;
    const OnScreenButton* button = ButtonNamed(name);
    // A press with nothing to land on leaves the finger up, so it is tried again at the next call.
    // A release goes out even if the button is hidden or gone, so no finger stays stuck down.
    if (finger.wanted && (!button || !Shown(*button))) return;
    const Vector2 at = button ? CentreOf(*button, nullptr) : Vector2{};
    InputSystem::PushFinger(finger.id, finger.wanted ? PointerPhase::Down : PointerPhase::Up, at);
    finger.down = finger.wanted;
}

}  // namespace dw
