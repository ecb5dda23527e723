/*
 * Keeps the canvas listed with the world's UISystem while it is enabled, holding the pointer from
 * OnEnable so that OnDisable leaves the same system; without one, both do nothing.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/core/World.hpp"
#include "engine/platform/DesignResolution.hpp"
#include "engine/ui/UISystem.hpp"

namespace dw {

DW_COMPONENT(Canvas);

void Canvas::Reflect(TypeBuilder<Canvas>& t) { t.Field("sortingOrder", &Canvas::sortingOrder); }

void Canvas::OnEnable() {
    ui_ = world().GetSystem<UISystem>();
    if (ui_) ui_->Add(this);
}

void Canvas::OnDisable() {
    if (ui_) ui_->Remove(this);
    ui_ = nullptr;
}

Rect Canvas::rect() { return {0, 0, static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)}; }

}  // namespace dw
