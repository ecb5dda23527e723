#include "player/DamageBlink.hpp"

#include "engine/render/SpriteRenderer.hpp"
#include "session/GlobalValue.hpp"

namespace dw {
namespace {

constexpr float kBlinkPhase = 0.2f;  // seconds lit, then as long unlit

void Tint(const Ref<SpriteRenderer>& image, Color c) {
    if (image) image->color = c;
}

}  // namespace

Routine DamageBlink(Ref<SpriteRenderer> image, Color tint, float blinkingTime, bool& blinking) {
    if (!image) co_return;
    blinking = true;
    int cycles = static_cast<int>(blinkingTime * 0.5f / kBlinkPhase);
    if (GlobalValue::ReducedFlashing()) {
        // The same spell of invulnerability, shown by a steady tint instead of a blink.
        Tint(image, tint);
        co_await WaitForSeconds{2 * kBlinkPhase * static_cast<float>(cycles)};
        cycles = 0;
    }
    for (int i = 0; i < cycles; ++i) {
        Tint(image, tint);
        co_await WaitForSeconds{kBlinkPhase};
        Tint(image, Color::white());
        co_await WaitForSeconds{kBlinkPhase};
    }
    Tint(image, Color::white());
    blinking = false;
}

}  // namespace dw
