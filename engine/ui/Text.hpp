#pragma once
#include <string>

#include "engine/render/Font.hpp"
#include "engine/render/TextAnchor.hpp"
#include "engine/ui/Graphic.hpp"

namespace dw {

// A text label: TrueType text in its element's rectangle, wrapped at the
// rectangle's width. Its picture is made again only when the text, font or
// size changes. A label with a key shows that key's text in the player's
// language (Strings), read again when the language changes.
class Text : public Graphic {
public:
    std::string text;
    std::string key;                                // a string table key; "" keeps `text` as it is
    Font font;                                      // "" is the body face
    float fontSize = 24;                            // design pixels
    TextAnchor alignment = TextAnchor::UpperLeft;

    Text() { raycastTarget = false; }

    static void Reflect(TypeBuilder<Text>& t);

    void OnEnable() override;
    void OnDisable() override;
    void Draw(RenderSystem& render, const Rect& screen, float opacity) override;

    // Reads the key's text now (a label not drawn yet still reads right).
    void Translate();

private:
    RenderSystem* render_ = nullptr;
    unsigned translated_ = 0;      // 1 + the Strings revision the text was read in
    std::string translatedKey_;    // and the key it was read for
};

}  // namespace dw
