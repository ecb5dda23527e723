/*
 * Passes its string and style to the RenderSystem at each draw, with itself as the key. The system
 * pointer is held from OnEnable to OnDisable, which has the renderer forget this text before
 * letting go.
 */
#include "engine/ui/Text.hpp"

#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"

namespace dw {

DW_COMPONENT(Text);

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Inherit<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment,
               {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
                "LowerCenter", "LowerRight"});
}

void Text::OnEnable() { render_ = world().GetSystem<RenderSystem>(); }

void Text::OnDisable() {
    if (render_) render_->ForgetText(this);
    render_ = nullptr;
}

void Text::Draw(RenderSystem& render, const Rect& screen, float opacity) {
    Color c = color;
    c.a *= opacity;
    // Opacity multiplies the label's own alpha, so 0.5 under 0.5 draws at 0.25.
    if (c.a <= 0 || text.empty()) return;
    render.DrawText(this, text, font, fontSize, alignment, screen, c);
}

}  // namespace dw
