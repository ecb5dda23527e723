/*
 * Registers each enabled camera with the RenderSystem and converts between world units and design
 * pixels. OnEnable and OnDisable keep the renderer's list to enabled cameras, and Camera::main
 * picks from it. The conversions all centre on the object's current position and share the scale
 * from pixelsPerUnit.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/platform/DesignResolution.hpp"
#include "engine/render/RenderSystem.hpp"

namespace dw {

DW_COMPONENT(Camera);

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize).Field("backgroundColor", &Camera::backgroundColor);
}

void Camera::OnEnable() {
    render_ = world().GetSystem<RenderSystem>();
    if (render_) render_->Add(this);
}

void Camera::OnDisable() {
    if (render_) render_->Remove(this);
    render_ = nullptr;
}

namespace {

// The first camera tagged "MainCamera", else the first one.
Camera* MainOf(const std::vector<Camera*>& cameras) {
    auto tagged = std::find_if(cameras.begin(), cameras.end(),
                               [](Camera* c) { return c->gameObject().CompareTag("MainCamera"); });
    if (tagged != cameras.end()) return *tagged;
    return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace

Camera* Camera::main(const World& world) {
    // Called every frame by the renderer and the bot: the renderer's list costs no allocation.
    if (const RenderSystem* r = world.GetSystem<RenderSystem>()) return MainOf(r->cameras());
    std::vector<Camera*> found = world.FindObjectsOfType<Camera>();
    // The renderer's list holds only cameras between OnEnable and OnDisable, so this path filters
    // to match it.
    std::erase_if(found, [](Camera* c) { return !c->isActiveAndEnabled(); });
    return MainOf(found);
}

float Camera::pixelsPerUnit() const {
    // A size of 5 spreads the design height over 10 units; a size of zero or less gives 1, so
    // ScreenToWorldPoint never divides by zero here.
    return orthographicSize > 0 ? kDesignHeight / (2 * orthographicSize) : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 eye = transform().position();
    float ppu = pixelsPerUnit();
    return {(world.x - eye.x) * ppu + kDesignWidth / 2.0f, (world.y - eye.y) * ppu + kDesignHeight / 2.0f, world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 eye = transform().position();
    float ppu = pixelsPerUnit();
    // Undoes WorldToScreenPoint step by step: the view's centre comes off before the division, and
    // the eye is added back last.
    return {(screen.x - kDesignWidth / 2.0f) / ppu + eye.x, (screen.y - kDesignHeight / 2.0f) / ppu + eye.y,
            eye.z + screen.z};
}

Rect Camera::viewRect() const {
    Vector3 eye = transform().position();
    float h = 2 * orthographicSize;
    float w = h * kDesignWidth / kDesignHeight;
    return {eye.x - w / 2, eye.y - h / 2, w, h};
}

}  // namespace dw
