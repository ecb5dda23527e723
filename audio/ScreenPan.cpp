/*
 * Turns an object's horizontal place in the main camera's view into a stereo pan, refreshed on
 * each Update.
 */
#include "audio/ScreenPan.hpp"

#include <algorithm>

#include "engine/audio/AudioSource.hpp"
#include "engine/render/Camera.hpp"

namespace dw {

DW_COMPONENT(ScreenPan);

void ScreenPan::Awake() {
    source_ = gameObject().GetComponent<AudioSource>();
    Update();
}

void ScreenPan::Update() {
    if (source_) source_->pan = At(world(), transform().position(), reach);
}

float ScreenPan::At(const World& world, const Vector3& where, float reach) {
    const Camera* camera = Camera::main(world);
    if (!camera) return 0;
    const Rect view = camera->viewRect();
    if (view.width <= 0) return 0;
    // In a view 20 wide centred at x 5, x 10 gives 0.5, panned 0.4 at reach 0.8.
    const float across = (where.x - view.center().x) / (view.width / 2);
    return reach * std::clamp(across, -1.0f, 1.0f);
}

}  // namespace dw
