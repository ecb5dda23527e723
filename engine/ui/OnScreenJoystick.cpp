/*
 * Turns a pointer's offset from the stick's centre into a handle position and two virtual axes.
 * Press, drag, release and disabling all go through Set, so the handle and the axes move together.
 * A zero offset is the rest position.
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
        .Field("handle", &OnScreenJoystick::handle);
}

void OnScreenJoystick::OnEnable() { input_ = world().GetSystem<InputSystem>(); }

void OnScreenJoystick::OnDisable() {
    // Centres the stick while input_ is still set; otherwise the axes would keep their last
    // deflection.
    Set({});
    Selectable::OnDisable();
    input_ = nullptr;
}

void OnScreenJoystick::Set(Vector2 offset) {
    // Limits the length, not each axis, so the direction is kept: with a range of 80, (120, 160)
    // becomes (48, 64) and the axes read 0.6 and 0.8.
    if (movementRange > 0 && offset.magnitude() > movementRange) offset = offset.normalized() * movementRange;
    if (RectTransform* h = handle.get()) h->anchoredPosition = offset;
    if (!input_) return;
    float range = movementRange > 0 ? movementRange : 1;
    input_->virtualInput().SetAxis(horizontalAxis, offset.x / range);
    input_->virtualInput().SetAxis(verticalAxis, offset.y / range);
}

void OnScreenJoystick::OnPointerDown(const PointerEvent& e, const Rect& rect) { Set(e.position - rect.center()); }

void OnScreenJoystick::OnPointerDrag(const PointerEvent& e, const Rect& rect) { Set(e.position - rect.center()); }

void OnScreenJoystick::OnPointerUp(const PointerEvent& /*e*/, const Rect& /*rect*/, bool /*inside*/) { Set({}); }

}  // namespace dw
