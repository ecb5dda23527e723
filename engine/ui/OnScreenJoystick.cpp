/*
 * Turns one pointer's distance from the ring's centre into two virtual axes. The pointer that goes
 * down first owns the stick until it lifts; Steer measures its offset, and Set moves the handle
 * and sends the axes. A floating ring moves with the finger, and GoHome puts the ring back and
 * centres the stick.
 */
#include "engine/ui/OnScreenJoystick.hpp"

#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"

namespace dw {

DW_COMPONENT(OnScreenJoystick);

void OnScreenJoystick::Reflect(TypeBuilder<OnScreenJoystick>& t) {
    t.Inherit<Selectable>()
        .Field("horizontalAxis", &OnScreenJoystick::horizontalAxis)
        .Field("verticalAxis", &OnScreenJoystick::verticalAxis)
        .Field("movementRange", &OnScreenJoystick::movementRange)
        .Field("handle", &OnScreenJoystick::handle)
        .Field("ring", &OnScreenJoystick::ring)
        .Field("floating", &OnScreenJoystick::floating);
}

// Keeps the sizes as they were set up, because SetSize scales from these: factor 2 and then 1
// gives the first size again.
void OnScreenJoystick::Awake() {
    range_ = movementRange;
    if (RectTransform* r = ring.get()) ringSize_ = r->sizeDelta;
    if (RectTransform* h = handle.get()) knobSize_ = h->sizeDelta;
}

void OnScreenJoystick::OnEnable() { input_ = world().GetSystem<InputSystem>(); }

void OnScreenJoystick::OnDisable() {
    // Comes before input_ is cleared, so that the axes still get their zero.
    GoHome();
    Selectable::OnDisable();
    input_ = nullptr;
}

void OnScreenJoystick::SetSize(float factor) {
    movementRange = range_ * factor;
    if (RectTransform* r = ring.get()) r->sizeDelta = ringSize_ * factor;
    if (RectTransform* h = handle.get()) h->sizeDelta = knobSize_ * factor;
}

Rect OnScreenJoystick::RingIn(const Rect& rect) const {
    const RectTransform* r = ring.get();
    return r ? r->LayoutIn(rect) : rect;
}

bool OnScreenJoystick::Accepts(Vector2 point, const Rect& rect) const {
    if (floating || !ring) return true;
    const Rect r = RingIn(rect);
    // The ring counts as a circle as wide as its longer side: one of 200x100 takes points up to
    // 100 from its centre.
    return (point - r.center()).magnitude() <= std::max(r.width, r.height) / 2;
}

void OnScreenJoystick::MoveRing(Vector2 by) {
    RectTransform* r = ring.get();
    if (!r) return;
    // Home is wherever the ring was laid out when the finger came (a layout may have moved it since).
    if (!ringAway_) ringHome_ = r->anchoredPosition;
    ringAway_ = true;
    r->anchoredPosition = r->anchoredPosition + by;
}

void OnScreenJoystick::Steer(Vector2 finger, const Rect& rect) {
    Vector2 offset = finger - RingIn(rect).center();
    const float distance = offset.magnitude();
    if (floating && movementRange > 0 && distance > movementRange) {
        // The ring trails the finger, so turning back steers at once instead of after crossing the whole ring.
        const Vector2 over = offset.normalized() * (distance - movementRange);
        // With a range of 100 and the finger 130 to the right, the ring moves 30 right and the
        // offset left is 100, full tilt.
        MoveRing(over);
        offset = offset - over;
    }
    Set(offset);
}

void OnScreenJoystick::OnPointerDown(const PointerEvent& e, const Rect& rect) {
    // A second finger is ignored while one holds the stick.
    if (held()) return;
    owner_ = e.id;
    // Centres the ring under the finger before steering, so a touch alone doesn't tilt the stick.
    if (floating) MoveRing(e.position - RingIn(rect).center());
    Steer(e.position, rect);
}

void OnScreenJoystick::OnPointerDrag(const PointerEvent& e, const Rect& rect) {
    if (e.id == owner_) Steer(e.position, rect);
}

void OnScreenJoystick::OnPointerUp(const PointerEvent& e, const Rect& /*rect*/, bool /*inside*/) {
    if (e.id == owner_) GoHome();
}

void OnScreenJoystick::GoHome() {
    owner_ = kNobody;
    // Without a move ringHome_ may be out of date, so the ring is left where the layout has it.
    if (RectTransform* r = ring.get(); r && ringAway_) r->anchoredPosition = ringHome_;
    ringAway_ = false;
    Set({});
}

void OnScreenJoystick::Set(Vector2 offset) {
    // Caps the length and keeps the direction, which holds the axes within -1..1: with a range of
    // 100, an offset of (120, 160) becomes (60, 80) and is sent as 0.6 and 0.8.
    if (movementRange > 0 && offset.magnitude() > movementRange) offset = offset.normalized() * movementRange;
    if (RectTransform* h = handle.get()) h->anchoredPosition = offset;
    if (!input_) return;
    // Keeps a range of zero from being divided by.
    float range = movementRange > 0 ? movementRange : 1;
    input_->virtualInput().SetAxis(horizontalAxis, offset.x / range);
    input_->virtualInput().SetAxis(verticalAxis, offset.y / range);
}

}  // namespace dw
