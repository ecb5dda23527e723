/*
 * Registers the component with the world's RenderSystem while it is enabled, and lists its public
 * fields for reflection.
 */
#include "engine/render/SpriteRenderer.hpp"

#include <cmath>

#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"

namespace dw {

DW_COMPONENT(SpriteRenderer);

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("paint", &SpriteRenderer::paint)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingLayer", &SpriteRenderer::sortingLayer)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("textureOffset", &SpriteRenderer::textureOffset);
}

void SpriteRenderer::OnEnable() {
    render_ = world().GetSystem<RenderSystem>();
    if (render_) render_->Add(this);
}

void SpriteRenderer::OnDisable() {
    // Goes through the pointer kept by OnEnable, which is null when the world had no RenderSystem
    // to add to.
    if (render_) render_->Remove(this);
    render_ = nullptr;
}

Vector2 SpriteRenderer::worldSize() const {
    Vector2 size = sprite.size();
    // Mirroring must not make a size negative: a 2 by 1 sprite at scale (-3, 2) gives 6 by 2.
    Vector3 scale = transform().lossyScale();
    return {size.x * std::abs(scale.x), size.y * std::abs(scale.y)};
}

}  // namespace dw
