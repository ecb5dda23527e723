#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace dw {

// Which of SDL's renderers a window asks for.
enum class RendererMode {
    Auto,         // the accelerated one on a GPU, SDL's software one where "accelerated" is a software rasteriser
    Software,     // SDL's own software renderer
    Accelerated,  // whatever SDL offers as accelerated, even a software GL
};

// What SDL reports about the accelerated renderer it made.
struct RendererReport {
    std::string name;         // SDL's renderer name: "opengl", "opengles2", "direct3d11", ...
    bool accelerated = true;  // SDL_RENDERER_ACCELERATED in its flags
    std::string device;       // the GL_RENDERER string for GL renderers ("llvmpipe (LLVM 15.0.6, 256 bits)"); else empty
};

// Picks SDL's software renderer over an accelerated one that is a software
// rasteriser in disguise (Mesa's llvmpipe without a GPU): SDL's own blitter
// draws our sprites in far less time than a software GL, and a real GPU keeps
// the accelerated renderer.
class RendererChoice {
public:
    bool software = false;  // draw with SDL's software renderer
    std::string reason;     // for the log: why this renderer

    // The choice for a mode once SDL made its accelerated renderer and reported this.
    static RendererChoice For(RendererMode mode, const RendererReport& report);
    // "auto", "software" or "accelerated"; nothing for any other text.
    static std::optional<RendererMode> Parse(std::string_view text);
    static const char* Name(RendererMode mode);

private:
    // The device names a software rasteriser behind GL or Direct3D.
    static bool SoftwareDevice(std::string_view device);
};

}  // namespace dw
