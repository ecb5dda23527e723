#pragma once
#include <filesystem>
#include <string>

#include "engine/platform/RendererChoice.hpp"

namespace dw {

class PlatformSystem;
class World;

// How the platform layer is set up for a run.
struct PlatformOptions {
    bool headless = false;          // offscreen, software renderer, no sound, only captured frames drawn
    bool fullscreen = false;
    bool vsync = true;
    int targetFrameRate = -1;       // frames per second; -1: vsync or as fast as it goes
    bool softwareRenderer = false;  // pin SDL's software renderer (pixel-exact screenshots)
    RendererMode renderer = RendererMode::Auto;  // which renderer a window asks for when not pinned
    int windowWidth = 1280;         // screen points
    int windowHeight = 720;         // screen points
    std::string title = "Deepwake";
    std::filesystem::path icon;                // the window's icon
    std::filesystem::path inputSettings;       // key bindings file, where rebinding saves; missing or empty: the defaults
    std::filesystem::path controllerMappings;  // extra gamepad mappings (gamecontrollerdb format), when present
    std::filesystem::path rasterCache;         // SVG rasters kept here between runs; empty: none
};

// Opens the display and gives a world its platform systems: input, UI,
// rendering, audio, the ad network (HouseAds) and the platform services.
class Platform {
public:
    // Adds InputSystem, RenderSystem, UISystem, HouseAds, AudioSystem and PlatformSystem
    // to the world. Throws std::runtime_error when no display can be opened;
    // a broken bindings file is logged and set aside for the defaults.
    static PlatformSystem& Install(World& world, const PlatformOptions& options);
};

}  // namespace dw
