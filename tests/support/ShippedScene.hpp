#pragma once
#include <SDL.h>

#include <chrono>
#include <string>

#include "engine/app/Platform.hpp"
#include "engine/app/PlatformSystem.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Project.hpp"
#include "engine/data/SceneManager.hpp"
#include "engine/data/TemplateLibrary.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/platform/AssetFolder.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UISystem.hpp"
#include "session/GlobalValue.hpp"
#include "support/HeadlessPlatform.hpp"
#include "support/TempFolder.hpp"
#include "ui/MenuManager.hpp"

namespace dw::test {

// A shipped scene running headless on the platform layer, with a fresh
// store (and key bindings file) in a folder of its own, driven by the
// keyboard and gamepad events SDL would report.
struct ShippedScene {
    TempFolder folder;
    KeyValueStore store{folder.Path()};
    World world;
    Project project = Project::Load(AssetFolder::root());
    TemplateLibrary templates{world, project};
    SceneManager* scenes = nullptr;
    PlatformSystem* platform = nullptr;

    // headless false: a (dummy-driver) window with its gamepad support and sound.
    explicit ShippedScene(const char* scene, bool headless = true) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        KeyValueStore::SetMain(&store);
        world.project = &project;
        PhysicsWorld::Install(world, project);
        PlatformOptions options;
        options.headless = headless;
        options.inputSettings = folder.Path() / "input.json";
        platform = &Platform::Install(world, options);
        scenes = &world.AddSystem<SceneManager>(world, project, templates);
        scenes->LoadNow(scene);
    }
    ~ShippedScene() {
        KeyValueStore::SetMain(nullptr);
        GlobalValue::levelPlaying = 1;
    }
    ShippedScene(const ShippedScene&) = delete;
    ShippedScene& operator=(const ShippedScene&) = delete;

    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(1.0f / 60);
    }
    // Frames until done() or a limit of game-free frames; false when the limit came first.
    template <class Done>
    // Scenes load on a thread, which a busy machine can hold back for longer
    // than the frames take, so the limit is also at least a few seconds of wall time.
    bool Until(Done done, int limit = 3000) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < limit || std::chrono::steady_clock::now() - start < std::chrono::seconds(5); ++i) {
            if (done()) return true;
            Frame();
            SDL_Delay(0);
        }
        return done();
    }
    void Key(SDL_Scancode code) {
        for (bool down : {true, false}) {
            HeadlessPlatform::PushKey(code, down);
            Frame();
        }
    }
    void Pad(SDL_GameControllerButton b) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            e.cbutton.which = 7;
            e.cbutton.button = static_cast<Uint8>(b);
            e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
            HeadlessPlatform::Push(e);
            Frame();
        }
    }
    bool Shows(const Ref<GameObject>& panel) const { return panel && panel->activeInHierarchy(); }
    // The object at a path of names from a root object ("Menu/Home/Play"), or null.
    GameObject* Object(const std::string& path) const {
        std::size_t slash = path.find('/');
        GameObject* root = world.Find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        Transform* t = root->transform().Find(path.substr(slash + 1));
        return t ? &t->gameObject() : nullptr;
    }
    // The name of the object holding keyboard and gamepad focus, or "".
    std::string Focused() const {
        Selectable* s = world.GetSystem<UISystem>()->focused();
        return s ? s->gameObject().name : "";
    }
    MenuManager& menu() const { return *MenuManager::Instance; }
    float timeScale() const { return world.time.timeScale; }
};

}  // namespace dw::test
