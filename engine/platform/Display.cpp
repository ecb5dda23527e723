#include "engine/platform/Display.hpp"

#include <SDL_image.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/platform/DesignResolution.hpp"
#include "engine/platform/LiveInstances.hpp"
#include "engine/platform/SdlHandles.hpp"
#include "engine/platform/WindowManager.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace dw {
namespace {

std::runtime_error SdlFailure(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

#ifdef __EMSCRIPTEN__
// WebGL calls itself "WebKit WebGL" to glGetString; the browser names the device behind it (SwiftShader where
// the page has no GPU: headless, a virtual machine, a blocked driver) through its debug extension.
EM_JS(void, WebGLDeviceInto, (char* out, int size), {
    var gl = document.createElement("canvas").getContext("webgl");
    var info = gl ? gl.getExtension("WEBGL_debug_renderer_info") : null;
    stringToUTF8(info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "", out, size);
    var lose = gl ? gl.getExtension("WEBGL_lose_context") : null;
    if (lose) lose.loseContext();
});

std::string WebGLDevice() {
    char device[256] = "";
    WebGLDeviceInto(device, sizeof device);
    return device;
}
#endif

// What SDL made, and for GL renderers the device behind it (the context is current once the renderer exists).
RendererReport Report(SDL_Renderer* renderer) {
    RendererReport report;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return report;
    report.name = info.name ? info.name : "unknown";
    report.accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    if (!report.name.starts_with("opengl")) return report;
#ifdef __EMSCRIPTEN__
    report.device = WebGLDevice();
#else
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* device = getString ? getString(GL_RENDERER) : nullptr;
    if (device) report.device = reinterpret_cast<const char*>(device);
#endif
    return report;
}

}  // namespace

void Display::WindowDeleter::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
void Display::RendererDeleter::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }

Display::Display(const DisplayDef& def) {
    if (def.headless && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Batching keeps a frame of thousands of sprites to a few draw calls on GPU renderers.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Read from the environment when the window is made; a class the user set stays.
    setenv("SDL_VIDEO_X11_WMCLASS", def.appId.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", def.appId.c_str(), 0);
    SDL_SetHint(SDL_HINT_APP_NAME, def.title.c_str());
    video_ = std::make_unique<sdl::Subsystem>(SDL_INIT_VIDEO);
    if (!video_->ok()) throw SdlFailure("no video");
    // With no display answering, SDL falls back to a driver that shows
    // nothing: the game would play on where nobody can see it.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!def.headless && !SDL_GetHint(SDL_HINT_VIDEODRIVER) && (driver == "offscreen" || driver == "dummy")) {
        throw std::runtime_error("no screen to show the window on: no X11 or Wayland display answered (is DISPLAY or "
                                 "WAYLAND_DISPLAY set?); --headless runs without a window");
    }

#ifdef __EMSCRIPTEN__
    // A 2D view needs no depth buffer, and a page's canvas no alpha to blend with the page: in a
    // browser drawing in software (no GPU) both cost time on every pixel.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
#endif
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.headless) windowFlags |= SDL_WINDOW_HIDDEN;
    window_.reset(SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                                   def.height, windowFlags));
    if (!window_) throw SdlFailure("no window");
#ifndef __EMSCRIPTEN__
    // A page's canvas is as big as the page: a phone's is smaller than any window's least, and SDL would
    // stretch a bigger one into it.
    if (!def.headless) SDL_SetWindowMinimumSize(window_.get(), def.minWidth, def.minHeight);
#endif
    if (!def.icon.empty()) SetIcon(def.icon);

    OpenRenderer(def);
    if (!renderer_) throw SdlFailure("no renderer");
    // What the renderer does, not what was asked: a software fallback has no vsync, and the loop must pace itself then.
    SDL_RendererInfo info{};
    bool reported = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    vsync_ = def.vsync && rendererName() != "software" && reported;
    SDL_RenderSetLogicalSize(renderer_.get(), kDesignWidth, kDesignHeight);
    // Only once the renderer exists: a GL drawable made for a window that was
    // still changing to full screen keeps the window's first size.
    if (def.fullscreen) SetFullscreen(true);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    LiveInstances<Display>::Add(this);
}

void Display::OpenRenderer(const DisplayDef& def) {
    const RendererMode mode = def.software ? RendererMode::Software : def.renderer;
    if (mode != RendererMode::Software) {
        if (OpenAccelerated(mode, def.vsync)) return;
    } else {
        rendererReason_ = def.software ? "pinned, for the same pixels everywhere" : RendererChoice::For(mode, {}).reason;
    }
    // Without this SDL may show a software-drawn window through a GPU texture
    // (on a machine without a GPU a software GL), which costs more than the drawing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
}

bool Display::OpenAccelerated(RendererMode mode, bool vsync) {
#ifdef __EMSCRIPTEN__
    // A canvas that once held a WebGL context never gives a 2D one, so the browser is asked before any renderer is made.
    if (const RendererChoice choice = RendererChoice::For(mode, {"opengles2", true, WebGLDevice()}); choice.software) {
        rendererReason_ = choice.reason;
        return false;
    }
#endif
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, flags));
    if (!renderer_) {
        rendererReason_ = std::string("no accelerated renderer (") + SDL_GetError() + ")";
        return false;
    }
    const RendererChoice choice = RendererChoice::For(mode, Report(renderer_.get()));
    rendererReason_ = choice.reason;
    if (!choice.software) return true;
    renderer_.reset();
    return false;
}

void Display::SetIcon(const std::filesystem::path& file) {
    SDL_Surface* picture = IMG_Load(file.string().c_str());
    if (!picture) {
        Log::Warning("no window icon from " + file.string() + ": " + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_.get(), picture);
    // SDL_SetWindowIcon keeps its own copy, so the loaded picture is freed here.
    SDL_FreeSurface(picture);
}

Display::~Display() {
    LiveInstances<Display>::Remove(this);
    // The renderer draws into the window and must go first. The video subsystem is the first
    // member declared, so it is destroyed after both.
    renderer_.reset();
    window_.reset();
}

Display* Display::current() { return LiveInstances<Display>::newest(); }

std::string Display::rendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) != 0 || !info.name) return "unknown";
    return info.name;
}

Vector2 Display::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 Display::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float Display::pixelScale() const {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_.get(), &sx, &sy);
    return sx > 0 ? sx : 1;
}

Vector2 Display::TouchPoint(Vector2 design) const {
    int x = 0, y = 0;
    SDL_RenderLogicalToWindow(renderer_.get(), design.x, static_cast<float>(kDesignHeight) - design.y, &x, &y);
    const Vector2 window = windowSize();
    if (window.x <= 0 || window.y <= 0) return {design.x / kDesignWidth, 1 - design.y / kDesignHeight};
    return {static_cast<float>(x) / window.x, static_cast<float>(y) / window.y};
}

// SDL's flags know nothing of a window enlarged by Cover, so covering_ has to be asked as well.
bool Display::fullscreen() const {
    return covering_ ||
           (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool Display::minimized() const { return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0; }

void Display::SetFullscreen(bool on) {
    // Besides saving work, this stops a second Cover(true) from overwriting the saved window place
    // with the covering one.
    if (on == fullscreen()) return;
    if (!WindowManager::Present(window_.get())) {
        Cover(on);
        return;
    }
    if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("cannot change full screen: ") + SDL_GetError());
    }
}

void Display::Cover(bool on) {
    SDL_Window* w = window_.get();
    if (on) {
        SDL_Rect screen{};
        // The display index is negative on failure; the first display is used then. A failed query
        // returns before anything is changed.
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w)), &screen) != 0) {
            Log::Warning(std::string("cannot change full screen: ") + SDL_GetError());
            return;
        }
        // Saved before the window is altered, since these values are what Cover(false) restores.
        SDL_GetWindowPosition(w, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(w, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(w, SDL_FALSE);
        SDL_SetWindowPosition(w, screen.x, screen.y);
        SDL_SetWindowSize(w, screen.w, screen.h);
    } else {
        SDL_SetWindowSize(w, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(w, windowed_.x, windowed_.y);
        SDL_SetWindowBordered(w, SDL_TRUE);
    }
    covering_ = on;
}

void Display::SetResolution(int width, int height, bool fullscreen) {
    // Leaving full screen first applies the new size to the plain window. If Cover then takes the
    // screen again, it saves this size as the one to return to.
    SetFullscreen(false);
    SDL_SetWindowSize(window_.get(), width, height);
    if (fullscreen) SetFullscreen(true);
}

int Display::refreshRate() const {
    SDL_DisplayMode mode{};
    int index = SDL_GetWindowDisplayIndex(window_.get());
    // SDL gives a rate of 0 when it is unspecified, so that is treated like a failed query.
    if (index < 0 || SDL_GetCurrentDisplayMode(index, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

void Display::SetVsync(bool on) {
    // vsync_ changes only when SDL accepts the setting; after a refusal it keeps the earlier
    // value.
    if (SDL_RenderSetVSync(renderer_.get(), on ? 1 : 0) == 0) vsync_ = on;
}

void Display::Clear() {
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
}

void Display::Present() { SDL_RenderPresent(renderer_.get()); }

Screenshot Display::Capture() const {
    SDL_Renderer* r = renderer_.get();
    // Reading through the logical size would only give the letterboxed view.
    SDL_RenderSetLogicalSize(r, 0, 0);
    // With the logical size off, this is the whole drawable, bars included.
    Vector2 size = outputSize();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    std::vector<Pixel> pixels(static_cast<std::size_t>(w) * h);
    // The pitch is four bytes per RGBA32 pixel with no padding, so the rows fill the vector
    // exactly.
    int read = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
    // Restored before the result is checked, so a failed read still leaves later drawing in design
    // pixels.
    SDL_RenderSetLogicalSize(r, kDesignWidth, kDesignHeight);
    if (read != 0) {
        Log::Error(std::string("cannot read the picture: ") + SDL_GetError());
        return {};
    }
    return Screenshot(w, h, std::move(pixels));
}

}  // namespace dw
