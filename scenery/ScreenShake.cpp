/*
 * Shakes the camera's drawing offset with a wobble that fades linearly to nothing. Kick finds or
 * adds the component on the main camera and stores the shake; Update counts it down and writes the
 * offset.
 */
#include "scenery/ScreenShake.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.hpp"
#include "session/GameSettings.hpp"

namespace dw {

DW_COMPONENT(ScreenShake);

void ScreenShake::Reflect(TypeBuilder<ScreenShake>& t) {
    t.Field("strength", &ScreenShake::strength).Field("seconds", &ScreenShake::seconds).Field("left", &ScreenShake::left);
}

void ScreenShake::Kick(World& world, float strength, float seconds) {
    if (!GameSettings::ScreenShake() || seconds <= 0) return;
    Camera* camera = Camera::main(world);
    if (!camera) return;
    ScreenShake* shake = camera->GetComponent<ScreenShake>();
    if (!shake) shake = camera->gameObject().AddComponent<ScreenShake>();
    // Compares with what remains of the running shake: strength 1 with half its time left counts
    // as 0.5, so a kick of 0.4 is ignored and one of 0.6 replaces it. Kick refuses lengths of 0 or
    // less, which keeps this division valid.
    if (shake->left > 0 && shake->strength * shake->left / shake->seconds > strength) return;
    shake->strength = strength;
    shake->seconds = seconds;
    shake->left = seconds;
}

void ScreenShake::Update() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    left = std::max(0.0f, left - time().deltaTime());
    if (left <= 0 || !GameSettings::ScreenShake()) {
        camera->drawOffset = {};
        return;
    }
    const float t = static_cast<float>(time().time());
    const float amount = strength * left / seconds;
    camera->drawOffset = {amount * std::sin(t * 71.0f), amount * std::cos(t * 53.0f)};
}

// Update no longer runs once disabled, so the last offset would otherwise stay on the camera.
void ScreenShake::OnDisable() {
    if (Camera* camera = GetComponent<Camera>()) camera->drawOffset = {};
}

}  // namespace dw
