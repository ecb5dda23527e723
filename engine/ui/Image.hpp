#pragma once
#include "engine/render/AnimatedGraphic.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Graphic.hpp"

namespace dw {

enum class FillMethod { None, Horizontal, Vertical };

// A sprite (or, without one, a plain rectangle of its colour) stretched
// over its element. fillAmount shows only part of it, from the left or the
// bottom: bars and gauges.
class Image : public Graphic, public AnimatedGraphic {
public:
    Sprite sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;          // 0..1 of the width or height shown
    bool preserveAspect = false;   // fit the sprite inside the rectangle instead of stretching it
    float sliceBorder = 0;         // picture units along each edge kept unstretched (round corners at any size); 0: none

    static void Reflect(TypeBuilder<Image>& t);

    void Draw(RenderSystem& render, const Rect& screen, float opacity) override;

    void SetAnimatedSprite(const Sprite& s) override { sprite = s; }
    Color animatedColor() const override { return color; }
    void SetAnimatedColor(Color c) override { color = c; }

    // A button's look over the image's own: multiplied tint and a replacing sprite.
    void SetLook(Color tint, const Sprite& replacement) {
        lookTint_ = tint;
        lookSprite_ = replacement;
    }

private:
    Color lookTint_;
    Sprite lookSprite_;
};

}  // namespace dw
