/*
 * Shows its object only while the last device used was a pointer. Update compares that with shown_
 * and calls Show only on a change.
 */
#include "engine/ui/ShowForTouch.hpp"

#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Selectable.hpp"

namespace dw {

DW_COMPONENT(ShowForTouch);

void ShowForTouch::Awake() {
    group_ = GetComponent<CanvasGroup>();
    if (!group_) group_ = gameObject().AddComponent<CanvasGroup>();
    control_ = GetComponent<Selectable>();
    // Starts hidden and brings the group and control in line with shown_, since Update acts only
    // on a difference.
    Show(false);
}

void ShowForTouch::Update() {
    const InputSystem* input = InputSystem::current();
    // Without an input system this is false, so the object stays hidden.
    bool touch = input && input->lastDevice() == InputDevice::Pointer;
    if (touch != shown_) Show(touch);
}

void ShowForTouch::Show(bool shown) {
    shown_ = shown;
    if (CanvasGroup* g = group_.get()) {
        g->alpha = shown ? 1.0f : 0.0f;
        g->blocksRaycasts = shown;
        g->interactable = shown;
    }
    if (Selectable* c = control_.get()) c->SetEnabled(shown);
}

}  // namespace dw
