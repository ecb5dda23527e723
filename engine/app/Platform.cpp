/*
 * Translates the options into a display and adds the platform systems around it, with headless
 * overriding what a caller asked for: no fullscreen, no vsync, no icon, software drawing. The one
 * display is shared by RenderSystem and PlatformSystem. Settings made here are defaults a caller
 * may still change on the returned system, as App does with pauseOnFocusLoss.
 */
#include "engine/app/Platform.hpp"

#include "engine/ads/HouseAds.hpp"
#include "engine/app/PlatformSystem.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/platform/Display.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UISystem.hpp"

namespace dw {

PlatformSystem& Platform::Install(World& world, const PlatformOptions& options) {
    DisplayDef def;
    def.title = options.title;
    def.icon = options.headless ? std::filesystem::path() : options.icon;
    def.width = options.windowWidth;
    def.height = options.windowHeight;
    def.fullscreen = options.fullscreen && !options.headless;
    def.vsync = options.vsync && !options.headless;
    def.software = options.softwareRenderer || options.headless;
    def.renderer = options.renderer;
    def.headless = options.headless;
    auto display = std::make_shared<Display>(def);

    InputSystem& input = world.AddSystem<InputSystem>(
        world, options.inputSettings.empty() ? InputBindings::Defaults() : InputBindings::LoadOrDefaults(options.inputSettings),
        !options.headless);
    input.bindingsFile = options.inputSettings;
    std::error_code ec;
    // The error code keeps exists from throwing: a path that can't be checked counts as having no
    // mappings.
    if (!options.headless && !options.controllerMappings.empty() && std::filesystem::exists(options.controllerMappings, ec)) {
        input.LoadControllerMappings(options.controllerMappings);
    }
    RenderSystem& render = world.AddSystem<RenderSystem>(world, display);
    render.drawEveryFrame = !options.headless;
    if (!options.rasterCache.empty()) render.UseRasterCache(options.rasterCache);
    render.skipUnchanged = !options.headless;
    world.AddSystem<UISystem>(world);
    world.AddSystem<HouseAds>(world);
    world.AddSystem<AudioSystem>(world, !options.headless);
    // Added after RenderSystem because its constructor looks that up to register the physics debug
    // view; the other way round the view would be missing.
    PlatformSystem& platform = world.AddSystem<PlatformSystem>(world, display);
    platform.targetFrameRate = options.targetFrameRate;
    // A headless run has no other window to lose focus to.
    platform.pauseOnFocusLoss = !options.headless;
    return platform;
}

}  // namespace dw
