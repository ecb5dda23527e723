/*
 * Lays the controls out again whenever the TouchSettings version differs from applied_; otherwise
 * a frame costs one comparison. Start runs Apply whatever the version. Mirroring is a toggle, so
 * mirrored_ records which way the rectangles currently face.
 */
#include "ui/TouchLayout.hpp"

#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/OnScreenJoystick.hpp"
#include "engine/ui/RectTransform.hpp"
#include "session/TouchSettings.hpp"

namespace dw {

DW_COMPONENT(TouchLayout);

void TouchLayout::Reflect(TypeBuilder<TouchLayout>& t) {
    t.Field("stick", &TouchLayout::stick).Field("stickLook", &TouchLayout::stickLook).Field("sides", &TouchLayout::sides);
}

void TouchLayout::Awake() { applied_ = TouchSettings::version(); }

void TouchLayout::Update() {
    if (TouchSettings::version() != applied_) Apply();
}

void TouchLayout::Mirror(RectTransform& r) {
    // Kept because anchorMin.x is overwritten before anchorMax.x needs it: anchors 0 to 0.25
    // become 0.75 to 1.
    const float minX = r.anchorMin.x;
    r.anchorMin.x = 1 - r.anchorMax.x;
    r.anchorMax.x = 1 - minX;
    r.pivot.x = 1 - r.pivot.x;
    r.anchoredPosition.x = -r.anchoredPosition.x;
}

void TouchLayout::Apply() {
    applied_ = TouchSettings::version();
    // Mirror run twice undoes itself, so it runs only when the wanted side changes; a rectangle
    // listed twice in sides would end where it began.
    if (TouchSettings::LeftHanded() != mirrored_) {
        mirrored_ = !mirrored_;
        for (const Ref<RectTransform>& r : sides) {
            if (r) Mirror(*r);
        }
    }
    if (OnScreenJoystick* s = stick.get()) {
        s->floating = TouchSettings::FloatingStick();
        s->SetSize(static_cast<float>(TouchSettings::StickSize()) / 100);
    }
    if (CanvasGroup* look = stickLook.get()) look->alpha = static_cast<float>(TouchSettings::StickOpacity()) / 100;
}

}  // namespace dw
