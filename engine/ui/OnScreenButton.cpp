/*
 * Turns pointer presses into presses of a named virtual button, counting them in holding_ so that
 * each press is matched by one release.
 */
#include "engine/ui/OnScreenButton.hpp"

#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"

namespace dw {

DW_COMPONENT(OnScreenButton);

void OnScreenButton::Reflect(TypeBuilder<OnScreenButton>& t) {
    t.Inherit<Selectable>().Field("buttonName", &OnScreenButton::buttonName);
}

void OnScreenButton::OnEnable() { input_ = world().GetSystem<InputSystem>(); }

void OnScreenButton::OnDisable() {
    // Gives back every press still held, or the virtual button would stay down; this needs input_,
    // which is cleared last.
    while (holding_ > 0) {
        --holding_;
        if (input_) input_->virtualInput().Release(buttonName);
    }
    Selectable::OnDisable();
    input_ = nullptr;
}

void OnScreenButton::OnPointerDown(const PointerEvent& /*e*/, const Rect& /*rect*/) {
    ++holding_;
    if (input_) input_->virtualInput().Press(buttonName);
}

void OnScreenButton::OnPointerUp(const PointerEvent& /*e*/, const Rect& /*rect*/, bool /*inside*/) {
    // A release that comes after OnDisable has let go of everything is ignored.
    if (holding_ == 0) return;
    --holding_;
    if (input_) input_->virtualInput().Release(buttonName);
}

}  // namespace dw
