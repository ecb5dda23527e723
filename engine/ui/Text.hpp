#pragma once
#include <string>

#include "engine/render/Font.hpp"
#include "engine/render/TextAnchor.hpp"
#include "engine/ui/Graphic.hpp"

namespace dw {

// A text label: TrueType text in its element's rectangle, wrapped at the
// rectangle's width. Its picture is made again only when the text, font or
// size changes.
class Text : public Graphic {
public:
    std::string text;
    Font font;                                      // "" is DejaVu Sans
    float fontSize = 24;                            // design pixels
    TextAnchor alignment = TextAnchor::UpperLeft;

    Text() { raycastTarget = false; }

    static void Reflect(TypeBuilder<Text>& t);

    void OnEnable() override;
    void OnDisable() override;
    void Draw(RenderSystem& render, const Rect& screen, float opacity) override;

private:
    RenderSystem* render_ = nullptr;
};

}  // namespace dw
