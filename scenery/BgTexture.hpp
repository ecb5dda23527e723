#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeInfo.hpp"

namespace dw {

class SpriteRenderer;

// One layer of a parallax background: the renderer that draws it and how
// fast its picture scrolls.
struct BgTexture {
    Ref<SpriteRenderer> Background;  // draws the layer; its picture should repeat across
    float speedBG = 0;               // picture widths scrolled per unit the target travels; 0 keeps it still

    static void Reflect(RecordBuilder<BgTexture>& r);
};

}  // namespace dw
