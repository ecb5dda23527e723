#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/render/AnimatedGraphic.hpp"
#include "engine/render/Sprite.hpp"

namespace dw {

class RenderSystem;

// Draws a sprite at its object's position, rotation and scale (a negative
// scale mirrors it). Lower sorting layers draw first, then lower orders
// within a layer; equal ones in the order they were enabled.
class SpriteRenderer : public Behaviour, public AnimatedGraphic {
public:
    Sprite sprite;
    Color color;              // tint, multiplied with the picture; alpha fades it
    Color paint;              // a lasting tint multiplied with color, which animations and blinks leave alone
    bool flipX = false;       // mirror left-right
    bool flipY = false;       // mirror top-bottom
    int sortingLayer = 0;     // coarse draw order: background, level, player, effects...
    int sortingOrder = 0;     // draw order within the layer
    // Scrolls the picture inside the sprite's rectangle, in picture widths and
    // heights; it wraps around, so a picture whose edges match repeats seamlessly.
    Vector2 textureOffset;

    static void Reflect(TypeBuilder<SpriteRenderer>& t);

    void OnEnable() override;
    void OnDisable() override;

    // The drawn size in world units (sprite size times the object's scale).
    Vector2 worldSize() const;

    void SetAnimatedSprite(const Sprite& s) override { sprite = s; }
    Color animatedColor() const override { return color; }
    void SetAnimatedColor(Color c) override { color = c; }

private:
    RenderSystem* render_ = nullptr;
};

}  // namespace dw
