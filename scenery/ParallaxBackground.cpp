/*
 * Start settles the target and records its x; Update turns the distance from there into a texture
 * offset for each layer.
 */
#include "scenery/ParallaxBackground.hpp"

#include <cmath>

#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace dw {

DW_COMPONENT(ParallaxBackground);

void ParallaxBackground::Reflect(TypeBuilder<ParallaxBackground>& t) {
    t.Field("Backgrounds", &ParallaxBackground::Backgrounds).Field("target", &ParallaxBackground::target);
}

void ParallaxBackground::Start() {
    if (!target) {
        if (Camera* camera = Camera::main(world())) target = &camera->transform();
    }
    // With neither a target nor a main camera, Update returns early and the layers stay still.
    if (target) startPosX = target->position().x;
}

// Whole picture widths drop out and the sign of travel stays: 25 units at 0.05 make 1.25, so 0.25;
// -25 units give -0.25.
float ParallaxBackground::OffsetFor(float travelled, float speedBG) { return std::fmod(travelled * speedBG, 1.0f); }

void ParallaxBackground::Update() {
    if (!target) return;
    // Where this frame draws the target, between its fixed steps: the layers scroll as smoothly as the view.
    float d = world().stepMotion().DrawnPosition(*target, time().fixedStepFraction()).x - startPosX;
    for (BgTexture& layer : Backgrounds) {
        if (!layer.Background) continue;
        layer.Background->textureOffset.x = OffsetFor(d, layer.speedBG);
    }
}

}  // namespace dw
