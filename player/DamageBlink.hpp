#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace dw {

class SpriteRenderer;

// The blink after a hit, shared by everything that shows one: `blinking`
// is set for whole 0.4 s cycles of blinkingTime (5 for 2 s), the image lit
// with tint then white in each; with "ReducedFlashing" one steady tint for
// as long. Without an image nothing happens and `blinking` stays clear. The
// routine must run on the behaviour that owns `blinking`.
Routine DamageBlink(Ref<SpriteRenderer> image, Color tint, float blinkingTime, bool& blinking);

}  // namespace dw
