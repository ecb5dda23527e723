/*
 * Builds a small playable world out of code instead of a scene file, so a test can step it frame
 * by frame. The constructor stages the objects, sets them up, lets the caller add more, then wakes
 * them together and runs one frame. Tests then alternate Steer with Frame or Seconds and read
 * positions back. The store is installed as the process-wide main store for the life of the scene,
 * so two of these scenes must not overlap.
 */
#pragma once
#include <functional>

#include "engine/input/InputSystem.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "flow/Finish.hpp"
#include "flow/GameManager.hpp"
#include "player/Controller2D.hpp"
#include "player/Player.hpp"
#include "session/GlobalValue.hpp"
#include "support/TempFolder.hpp"

namespace dw::test {

constexpr int kGroundLayer = 8;

// A play scene built in code: a fresh store, physics, input, a camera at the
// origin, a game flow controller, the player's submarine at (0, 0) and, for
// the campaign, a finish gate far ahead. Frames are 1/60 s.
class PlayScene {
public:
    TempFolder folder;
    // Members are built in this order: the store needs the folder's path, and physics and input
    // need the world.
    KeyValueStore store{folder.Path()};
    World world;
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    InputSystem& input = world.AddSystem<InputSystem>(world);
    GameManager* game = nullptr;
    Player* player = nullptr;
    Camera* camera = nullptr;
    // Stays null unless the type is CAMPAIGN.
    GameObject* gate = nullptr;

    explicit PlayScene(GAMETYPE type = GAMETYPE::CAMPAIGN, float gateX = 200,
                       const std::function<void(PlayScene&)>& extra = nullptr) {
        KeyValueStore::SetMain(&store);
        GameObject* cam = world.CreateStagedObject("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        GameObject* flow = world.CreateStagedObject("GameManager");
        game = flow->AddComponent<GameManager>();
        game->gameType = type;
        GameObject* sub = world.CreateStagedObject("Submarine");
        sub->AddComponent<BoxCollider2D>()->size = {1, 0.6f};
        auto* body = sub->AddComponent<Rigidbody2D>();
        body->gravityScale = 0;
        // Keeps the body simulated even while the submarine stands still.
        body->canSleep = false;
        sub->AddComponent<Controller2D>()->collisionMask = LayerBit(kGroundLayer);
        player = sub->AddComponent<Player>();
        std::vector<GameObject*> roots{cam, flow, sub};
        if (type == GAMETYPE::CAMPAIGN) {
            gate = world.CreateStagedObject("Gate");
            gate->transform().SetPosition({gateX, 0});
            auto* trigger = gate->AddComponent<BoxCollider2D>();
            trigger->isTrigger = true;
            trigger->size = {1, 20};
            gate->AddComponent<Finish>();
            roots.push_back(gate);
        }
        // Runs while the objects are set up but not yet woken, so it can still change them. The
        // roots list is already filled: a further root staged here is not in it.
        if (extra) extra(*this);
        world.Awaken(roots);
        Frame();
    }
    ~PlayScene() {
        KeyValueStore::SetMain(nullptr);
        // A static outlives the scene, so it goes back to 1 for the next test.
        GlobalValue::levelPlaying = 1;
    }
    PlayScene(const PlayScene&) = delete;
    PlayScene& operator=(const PlayScene&) = delete;

    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(1.0f / 60);
    }
    // Rounds to the nearest frame: 0.3 s gives 18.5, cut to 18 frames. Without the half, a product
    // just under a whole number would lose a frame.
    void Seconds(float seconds) { Frame(static_cast<int>(seconds * 60 + 0.5f)); }
    void Steer(float horizontal, float vertical) {
        input.InjectAxis("Horizontal", horizontal);
        input.InjectAxis("Vertical", vertical);
    }
    float CameraX() const { return camera->transform().position().x; }
    float PlayerX() const { return player->transform().position().x; }
    float PlayerY() const { return player->transform().position().y; }
};

}  // namespace dw::test
