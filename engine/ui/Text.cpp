/*
 * Draws a label and keeps its text in step with the string table. Translate runs on enabling and
 * before each draw, so a language change shows at the next draw. The label's own address
 * identifies it to the renderer, which is told to forget it on disabling.
 */
#include "engine/ui/Text.hpp"

#include "engine/core/World.hpp"
#include "engine/data/Strings.hpp"
#include "engine/render/RenderSystem.hpp"

namespace dw {

DW_COMPONENT(Text);

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Inherit<Graphic>()
        .Field("text", &Text::text)
        .Field("key", &Text::key)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment,
               {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
                "LowerCenter", "LowerRight"});
}

void Text::OnEnable() {
    render_ = world().GetSystem<RenderSystem>();
    Translate();
}

void Text::Translate() {
    // A label whose key was taken away shows what code gives it; given a key again, it reads that key anew.
    if (key.empty()) translatedKey_.clear();
    // Text that code assigns to a keyed label lasts until the revision or the key changes.
    if (key.empty() || (translated_ == Strings::revision() + 1 && translatedKey_ == key)) return;
    text = Strings::Get(key);
    translated_ = Strings::revision() + 1;
    translatedKey_ = key;
}

void Text::OnDisable() {
    if (render_) render_->ForgetText(this);
    render_ = nullptr;
}

void Text::Draw(RenderSystem& render, const Rect& screen, float opacity) {
    Translate();
    Color c = color;
    // Fades a copy, so the opacity does not build up in color from draw to draw.
    c.a *= opacity;
    if (c.a <= 0 || text.empty()) return;
    render.DrawText(this, text, font, fontSize, alignment, screen, c);
}

}  // namespace dw
