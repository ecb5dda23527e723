#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/RendererChoice.hpp"

namespace dw {

// How one run of the program is set up; filled from the command line.
struct AppOptions {
    bool headless = false;                  // no window, no sound, frames as fast as they go
    std::optional<std::int64_t> frames;     // stop after this many frames
    std::optional<double> seconds;          // stop after this many seconds of frame time
    std::optional<int> plays;               // stop 5 s of game time after this many plays ended; unset: 1 when headless, never in a window
    std::uint64_t seed = 1;                 // the random source's seed: same seed, same run
    std::filesystem::path dataDir;          // the player's files; empty: the platform's preference folder
    std::filesystem::path contentDir;       // the game's content folder
    std::string scene;                      // the start scene; empty: the first of the build list
    float frameSeconds = 1.0f / 60.0f;      // game time per frame when frames are fixed
    bool fixedFrames = false;               // every frame is frameSeconds of game time (always when headless)
    bool fullscreen = false;
    RendererMode renderer = RendererMode::Auto;  // which of SDL's renderers draws the window
    std::filesystem::path screenshot;       // a PNG of the last frame (with frames)
    std::filesystem::path trace;            // JSON Lines of the drawn camera and player, one per frame
    std::filesystem::path rasterCache;      // SVG rasters kept here between runs; empty: drawn afresh each start
};

}  // namespace dw
