#pragma once
#include <string>
#include <vector>

#include "engine/core/World.hpp"

namespace dw {

class Image;
class SoundManager;
class Text;
struct PaintScheme;

// The paint schemes of one shipyard card, beside its ShopItems_Submarine, while that submarine is owned: the swatch
// button shows the next scheme on the card's picture (its own colours first), the action button buys the one shown
// with gems and wears it, or wears one bought before. The submarine then wears it in play and on the menu.
class PaintPicker : public Behaviour {
public:
    Ref<GameObject> row;      // the swatch, the name and the action; shown while the submarine is owned
    Ref<Image> picture;       // the card's picture of the submarine, tinted with the scheme shown
    Ref<Image> swatch;        // the swatch button's drop, in the scheme's tint
    Ref<Text> paintName;
    Ref<Text> action;         // the price in gems, or WEAR or WORN
    Ref<GameObject> gem;      // the gem beside a price
    Color refusedColor{0.7f, 0.04f, 0.04f, 1};  // the price's colour for a moment after a refused purchase
    float refusedSeconds = 0.8f;                // how long, in seconds of real time

    static void Reflect(TypeBuilder<PaintPicker>& t);

    void Start() override;
    void Update() override;

    // Shows the next scheme, after the last the submarine's own colours.
    void NextPaint();
    // Buys the scheme shown when the gems cover it (otherwise nothing changes) and wears it.
    void TakePaint();

private:
    const PaintScheme* Shown() const;
    void Show();
    Routine RefusedCo();

    std::string submarine_;                 // the card's submarine template
    std::vector<const PaintScheme*> paints_;
    int shown_ = -1;                        // into paints_; -1: its own colours
    Color actionColor_;
    Ref<SoundManager> soundManager_;
};

}  // namespace dw
