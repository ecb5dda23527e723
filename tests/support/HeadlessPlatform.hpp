#pragma once
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/platform/AssetFolder.hpp"
#include "engine/platform/Display.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UISystem.hpp"

namespace dw::test {

// A world with a real, hidden SDL window drawn by the software renderer (the
// same bytes on every machine), its input, rendering and UI systems.
struct HeadlessPlatform {
    explicit HeadlessPlatform(int width = 1280, int height = 720) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        DisplayDef def;
        def.width = width;
        def.height = height;
        def.software = true;
        def.headless = true;
        display = std::make_shared<Display>(def);
        input = &world.AddSystem<InputSystem>(world);
        render = &world.AddSystem<RenderSystem>(world, display);
        ui = &world.AddSystem<UISystem>(world);
    }

    // Runs one frame of 1/60 s and keeps its pixels.
    const Screenshot& Draw() {
        render->RequestCapture();
        world.Frame(1.0f / 60);
        return render->lastCapture();
    }

    // Queues an SDL event for the next frame's input poll.
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // Queues a key going down or up, as SDL reports it.
    static void PushKey(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        Push(e);
    }

    World world;
    std::shared_ptr<Display> display;
    InputSystem* input = nullptr;
    RenderSystem* render = nullptr;
    UISystem* ui = nullptr;
};

// A content folder of its own (art/, sound/) that asset loads read from while
// it lives; the build's content folder comes back afterwards.
class AssetScope {
public:
    AssetScope() : previous_(AssetFolder::root()) {
        std::random_device seed;
        dir_ = std::filesystem::temp_directory_path() / ("deepwake-assets-" + std::to_string(seed()));
        std::filesystem::create_directories(dir_ / "art");
        std::filesystem::create_directories(dir_ / "sound");
        AssetFolder::SetRoot(dir_);
    }
    ~AssetScope() {
        AssetFolder::SetRoot(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    AssetScope(const AssetScope&) = delete;
    AssetScope& operator=(const AssetScope&) = delete;

    void Write(const std::string& relative, const std::string& bytes) const {
        std::ofstream(dir_ / relative, std::ios::binary) << bytes;
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

}  // namespace dw::test
