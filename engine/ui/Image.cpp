/*
 * Draws a sprite, or a plain rectangle without one, in the element's area. The look set from
 * outside goes over the image's own colour and sprite at draw time, so the fields themselves stay
 * as they were. Aspect fitting comes before the fill, which therefore cuts the fitted picture and
 * not the whole element.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/RenderSystem.hpp"

namespace dw {

DW_COMPONENT(Image);

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Inherit<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("fillMethod", &Image::fillMethod, {"None", "Horizontal", "Vertical"})
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("sliceBorder", &Image::sliceBorder);
}

void Image::Draw(RenderSystem& render, const Rect& screen, float opacity) {
    Color c{color.r * lookTint_.r, color.g * lookTint_.g, color.b * lookTint_.b, color.a * lookTint_.a * opacity};
    if (c.a <= 0) return;
    const Sprite& shown = lookSprite_ ? lookSprite_ : sprite;
    Rect area = screen;
    // Slicing covers the whole area, so it gives way to a fill or a kept aspect.
    if (shown && sliceBorder > 0 && !preserveAspect && fillMethod == FillMethod::None) {
        render.DrawSliced(shown, area, c, sliceBorder);
        return;
    }
    if (shown && preserveAspect) {
        Vector2 natural = shown.size();
        // The smaller ratio fits both ways: a 100x50 sprite in 200x200 gets scale 2, is drawn
        // 200x100 and sits 50 in from both the top and the bottom.
        float scale = std::min(area.width / natural.x, area.height / natural.y);
        Vector2 fitted = natural * scale;
        area = {area.x + (area.width - fitted.x) / 2, area.y + (area.height - fitted.y) / 2, fitted.x, fitted.y};
    }
    Rect uv{0, 0, 1, 1};
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod == FillMethod::Horizontal) {
        // Area and uv shrink together, so the picture is cut off and not squeezed.
        area.width *= fill;
        uv.width = fill;
    } else if (fillMethod == FillMethod::Vertical) {
        area.height *= fill;
        uv.height = fill;
    }
    if (area.width <= 0 || area.height <= 0) return;
    if (shown) {
        render.DrawSprite(shown, area, c, uv);
    } else {
        render.FillRect(area, c);
    }
}

}  // namespace dw
