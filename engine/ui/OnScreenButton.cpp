/*
 * Turns pointers on the button into presses of a virtual input button. Each pointer takes a slot
 * in holders_ when it goes down and frees it when it lifts, slides off or the button is disabled,
 * and presses and releases are sent in step with the slots.
 */
#include "engine/ui/OnScreenButton.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"

namespace dw {

DW_COMPONENT(OnScreenButton);

void OnScreenButton::Reflect(TypeBuilder<OnScreenButton>& t) {
    t.Inherit<Selectable>().Field("buttonName", &OnScreenButton::buttonName);
}

void OnScreenButton::OnEnable() { input_ = world().GetSystem<InputSystem>(); }

void OnScreenButton::OnDisable() {
    // Must come before input_ is cleared, or the virtual button would stay down.
    for (std::int64_t pointer : holders_) Release(pointer);
    Selectable::OnDisable();
    input_ = nullptr;
}

bool OnScreenButton::held() const {
    return std::any_of(holders_.begin(), holders_.end(), [](std::int64_t p) { return p != kFree; });
}

void OnScreenButton::OnPointerDown(const PointerEvent& e, const Rect& /*rect*/) {
    auto slot = std::find(holders_.begin(), holders_.end(), kFree);
    if (slot == holders_.end()) return;
    *slot = e.id;
    if (input_) input_->virtualInput().Press(buttonName);
}

void OnScreenButton::OnPointerDrag(const PointerEvent& e, const Rect& rect) {
    if (!rect.Contains(e.position)) Release(e.id);
}

void OnScreenButton::OnPointerUp(const PointerEvent& e, const Rect& /*rect*/, bool /*inside*/) { Release(e.id); }

void OnScreenButton::Release(std::int64_t pointer) {
    // A free slot holds this same value, so searching for it would find one and send a release
    // without a press.
    if (pointer == kFree) return;
    auto slot = std::find(holders_.begin(), holders_.end(), pointer);
    if (slot == holders_.end()) return;
    *slot = kFree;
    if (input_) input_->virtualInput().Release(buttonName);
}

}  // namespace dw
