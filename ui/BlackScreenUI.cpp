/*
 * Fades a full-screen image through its group's opacity, and publishes the component as a static
 * instance from Start until it is destroyed.
 */
#include "ui/BlackScreenUI.hpp"

#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"

namespace dw {

DW_COMPONENT(BlackScreenUI);

void BlackScreenUI::Start() {
    instance = this;
    FindParts();
}

void BlackScreenUI::OnDestroy() {
    // A later instance may have taken the slot, and must keep it.
    if (instance == this) instance = nullptr;
}

void BlackScreenUI::FindParts() {
    if (!canvas) canvas = GetComponent<CanvasGroup>();
    if (!image) image = GetComponent<Image>();
}

void BlackScreenUI::Show(float timer, Color _color) {
    // Looked up here too, so a call before Start still works.
    FindParts();
    if (image) image->color = _color;
    if (!canvas) return;
    canvas->alpha = 0;
    canvas->Fade(1, timer);
}

void BlackScreenUI::Show(float timer) { Show(timer, Color{0, 0, 0, 1}); }

void BlackScreenUI::Hide(float timer) {
    FindParts();
    if (!canvas) return;
    canvas->alpha = 1;
    canvas->Fade(0, timer);
}

}  // namespace dw
