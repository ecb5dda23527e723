/*
 * Runs the swarm through the engine's own objects and components and returns its timings, overlap
 * count and checksum. RunEngine builds the player and n obstacles, drives the world for kSteps
 * frames, then gathers what the behaviours accumulated. Building and stepping are timed
 * separately.
 */
#include "EngineSwarm.hpp"

#include <chrono>
#include <string>
#include <vector>

#include "SwarmObstacle.hpp"
#include "SwarmPlayer.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace swarm {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

SwarmPlayer& MakePlayer(dw::World& world) {
    dw::GameObject* o = world.CreateObject("Player");
    o->transform().SetPosition({kPlayerStartX, 0});
    auto* body = o->AddComponent<dw::Rigidbody2D>();
    body->gravityScale = 0;
    body->canSleep = false;
    // 5 units per second over 3000 steps of 1/50 second carries the player 300 units, from x = -2
    // to about 298.
    body->SetVelocity({kPlayerSpeed, 0});
    o->AddComponent<dw::CircleCollider2D>()->radius = kRadius;
    return *o->AddComponent<SwarmPlayer>();
}

SwarmObstacle& MakeObstacle(dw::World& world, int k) {
    Placement at = ObstacleAt(k);
    dw::GameObject* o = world.CreateObject("Obstacle" + std::to_string(k));
    o->transform().SetPosition({at.x, at.y});
    // Only movers, the even k, get a body; the odd ones are bare colliders that stay where they
    // are placed.
    if (IsMover(k)) o->AddComponent<dw::Rigidbody2D>()->bodyType = dw::RigidbodyType2D::Kinematic;
    auto* collider = o->AddComponent<dw::CircleCollider2D>();
    collider->radius = kRadius;
    collider->isTrigger = true;
    auto* obstacle = o->AddComponent<SwarmObstacle>();
    // Selects the phase of the mover's speed, so it must be set before the first step.
    obstacle->index = k;
    return *obstacle;
}

}  // namespace

Result RunEngine(int n) {
    Result result{"deepwake", n};
    auto setupStart = Clock::now();
    dw::World world;
    world.time.fixedDeltaTime = kStepSeconds;
    dw::PhysicsWorld::Of(world).SetGravity({0, 0});
    SwarmPlayer& player = MakePlayer(world);
    std::vector<SwarmObstacle*> obstacles;
    obstacles.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) obstacles.push_back(&MakeObstacle(world, k));
    result.setupMs = MsSince(setupStart);

    auto start = Clock::now();
    // The frame time equals fixedDeltaTime, which pairs each frame with one physics step.
    for (int step = 0; step < kSteps; ++step) world.Frame(kStepSeconds);
    result.wallMs = MsSince(start);
    result.overlaps = player.overlaps;
    // Added in order of k, as in the Box2D run, because floating-point sums depend on order.
    for (const SwarmObstacle* o : obstacles) result.checksum += o->acc;
    return result;
}

}  // namespace swarm
