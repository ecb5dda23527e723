#include "scenery/ParallaxBackground.hpp"

#include <cmath>

#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "session/GameSettings.hpp"

namespace dw {

DW_COMPONENT(ParallaxBackground);

void ParallaxBackground::Reflect(TypeBuilder<ParallaxBackground>& t) {
    t.Field("Backgrounds", &ParallaxBackground::Backgrounds)
        .Field("target", &ParallaxBackground::target)
        .Field("highContrastShade", &ParallaxBackground::highContrastShade);
}

void ParallaxBackground::Start() {
    if (!target) {
        if (Camera* camera = Camera::main(world())) target = &camera->transform();
    }
    if (target) startPosX = target->position().x;
    for (const BgTexture& layer : Backgrounds) colors_.push_back(layer.Background ? layer.Background->color : Color::white());
}

// Whole picture widths drop out and the sign of travel stays: 25 units at 0.05 make 1.25, so 0.25;
// -25 units give -0.25.
float ParallaxBackground::OffsetFor(float travelled, float speedBG) { return std::fmod(travelled * speedBG, 1.0f); }

void ParallaxBackground::Update() {
    if (!target) return;
    // Where this frame draws the target, between its fixed steps: the layers scroll as smoothly as the view.
    float d = world().stepMotion().DrawnPosition(*target, time().fixedStepFraction()).x - startPosX;
    // High contrast darkens what lies behind the play, so hazards and pickups stand out from it.
    const float shade = GameSettings::HighContrast() ? highContrastShade : 1.0f;
    for (std::size_t i = 0; i < Backgrounds.size(); ++i) {
        SpriteRenderer* layer = Backgrounds[i].Background.get();
        if (!layer) continue;
        layer->textureOffset.x = OffsetFor(d, Backgrounds[i].speedBG);
        const Color own = i < colors_.size() ? colors_[i] : Color::white();
        layer->color = {own.r * shade, own.g * shade, own.b * shade, own.a};
    }
}

}  // namespace dw
