#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Vector2.hpp"
#include "engine/platform/RendererChoice.hpp"
#include "engine/platform/Screenshot.hpp"

struct SDL_Renderer;
struct SDL_Window;

namespace dw {

namespace sdl {
class Subsystem;
}

// How the game's window is opened.
struct DisplayDef {
    std::string title = "Deepwake";
    std::string appId = DEEPWAKE_APP_ID;  // the window's class: desktops match it to the .desktop file
    std::filesystem::path icon;           // the window's icon (SVG or PNG); none when empty or unreadable
    int width = 1280;          // window size, screen points
    int height = 720;          // window size, screen points
    int minWidth = 960;        // the smallest a player can make a visible window, screen points: below it text is unreadable
    int minHeight = 540;       // screen points
    bool fullscreen = false;   // desktop-sized, borderless
    bool vsync = true;         // present in step with the screen
    bool software = false;     // pin SDL's software renderer: the same bytes everywhere, for pixel checks
    RendererMode renderer = RendererMode::Auto;  // which renderer when not pinned
    bool headless = false;     // no visible window: SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise
};

// The game's window and its renderer. The picture is drawn in design pixels
// (kDesignWidth x kDesignHeight) and scaled to the window, with bars on
// other aspect ratios and the full pixel density on HiDPI screens.
class Display {
public:
    // Throws std::runtime_error when no window or renderer can be made.
    explicit Display(const DisplayDef& def);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The most recently opened display that is still open, or nullptr.
    // This is the documented single instance behind Screen.
    static Display* current();

    SDL_Renderer* renderer() const { return renderer_.get(); }
    SDL_Window* window() const { return window_.get(); }
    // "software", "opengl", ...: the renderer SDL chose.
    std::string rendererName() const;
    // Why that renderer: what was asked for and what SDL reported.
    const std::string& rendererReason() const { return rendererReason_; }

    // Window size in screen points.
    Vector2 windowSize() const;
    // Size of the drawable surface in pixels (larger than windowSize on HiDPI).
    Vector2 outputSize() const;
    // Output pixels per design pixel.
    float pixelScale() const;
    // Where a touch screen reports this design point (origin bottom-left):
    // fractions of the window from its top-left corner, bars included, which
    // SDL maps back into the game view.
    Vector2 TouchPoint(Vector2 design) const;

    bool fullscreen() const;
    // The window is minimized: nothing drawn in it can be seen.
    bool minimized() const;
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
    // A window of this size in screen points, full screen or not.
    void SetResolution(int width, int height, bool fullscreen);
    // True when presenting waits for the screen.
    bool vsync() const { return vsync_; }
    // The screen's frames per second (60 when it does not say).
    int refreshRate() const;
    void SetVsync(bool on);

    // Shows this picture as the window's icon; a picture that cannot be read is logged and skipped.
    void SetIcon(const std::filesystem::path& file);

    // Clears the whole output (bars included) to black.
    void Clear();
    // Shows what was drawn since Clear.
    void Present();
    // What has been drawn since Clear, before Present; empty on failure.
    Screenshot Capture() const;

private:
    void OpenRenderer(const DisplayDef& def);
    // Makes the accelerated renderer and keeps it unless the choice for mode is SDL's software one (a software
    // rasteriser behind it); false, with the reason noted, when it is not kept.
    bool OpenAccelerated(RendererMode mode, bool vsync);
    // Full screen without a window manager: a borderless window over the whole screen.
    void Cover(bool on);

    struct WindowDeleter {
        void operator()(SDL_Window* w) const;
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const;
    };

    std::unique_ptr<sdl::Subsystem> video_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    bool covering_ = false;
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } windowed_;  // where the window was before it covered the screen
    bool vsync_ = false;
    std::string rendererReason_;
};

}  // namespace dw
