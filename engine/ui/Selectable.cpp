/*
 * Works out one state from the input flags and shows it on the target image. The flags hovered_,
 * focused_ and pressedBy_ are read and reset here but set elsewhere; usable_ comes in with each
 * ApplyLook. The look goes to the image as an overlay through SetLook.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"

namespace dw {

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable)
        .Field("navigation", &Selectable::navigation)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("highlightedSprite", &Selectable::highlightedSprite)
        .Field("pressedSprite", &Selectable::pressedSprite)
        .Field("disabledSprite", &Selectable::disabledSprite);
}

// Forgets the pointers and the focus, so the element does not come back looking pressed or
// highlighted when enabled again.
void Selectable::OnDisable() {
    hovered_ = false;
    focused_ = false;
    pressedBy_ = 0;
}

// The order is the priority: disabled hides a press, and a press hides hover or focus.
Selectable::State Selectable::state() const {
    if (!interactable || !usable_) return State::Disabled;
    if (pressedBy_ > 0) return State::Pressed;
    if (hovered_ || focused_) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyLook(bool usable) {
    // Stored before state() is called below, which reads it.
    usable_ = usable;
    Image* image = targetGraphic ? targetGraphic.get() : GetComponent<Image>();
    if (!image) return;
    switch (state()) {
        case State::Normal:
            // The empty sprite takes away a replacement left by an earlier state, so the image's
            // own sprite shows again.
            image->SetLook(normalColor, Sprite());
            break;
        case State::Highlighted:
            image->SetLook(highlightedColor, highlightedSprite);
            break;
        case State::Pressed:
            image->SetLook(pressedColor, pressedSprite);
            break;
        case State::Disabled:
            image->SetLook(disabledColor, disabledSprite);
            break;
    }
}

}  // namespace dw
