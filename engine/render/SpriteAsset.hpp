#pragma once
#include <string>

namespace dw {

// One picture file under content/art/, read once: SVG is rasterised at the
// size it is drawn at, PNG is used at its own size.
struct SpriteAsset {
    std::string name;               // as named in scene data, "sub.svg"
    std::string bytes;              // the file's contents
    bool vector = false;            // SVG
    int width = 0;                  // natural size, pixels
    int height = 0;                 // natural size, pixels
    float pixelsPerUnit = 100;      // natural pixels per world unit
};

}  // namespace dw
