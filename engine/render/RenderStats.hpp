#pragma once

namespace dw {

// What the last drawn frame cost.
struct RenderStats {
    long textureUploads = 0;  // sprite rasters and text made this frame
    int sprites = 0;          // sprites drawn (after culling)
    int texts = 0;            // text labels drawn
};

}  // namespace dw
