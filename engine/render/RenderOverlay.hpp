#pragma once

namespace dw {

class RenderSystem;

// Drawn after the scene's sprites every frame, lowest overlayOrder first
// (the UI canvases).
class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;
    virtual int overlayOrder() const { return 0; }
    virtual void DrawOverlay(RenderSystem& render) = 0;
};

}  // namespace dw
