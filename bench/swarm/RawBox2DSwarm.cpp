/*
 * Runs the same swarm with direct Box2D calls, giving the figures the engine is compared with.
 * RunRawBox2D creates the bodies, then for each step sets mover speeds, steps the world and
 * samples positions, while a contact listener counts the player's overlaps. Setup and stepping are
 * timed separately.
 */
#include "RawBox2DSwarm.hpp"

#include <box2d/box2d.h>

#include <chrono>
#include <vector>

namespace swarm {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Counts sensor contacts that begin with the player's fixture.
class BeginCounter : public b2ContactListener {
public:
    // Holds a reference to the caller's pointer, not a copy: the counter is built while that
    // pointer is still null and sees the fixture once it is assigned.
    explicit BeginCounter(const b2Fixture*& player) : player_(player) {}
    void BeginContact(b2Contact* contact) override {
        // Box2D may report the player as either fixture of the pair.
        if (contact->GetFixtureA() == player_ || contact->GetFixtureB() == player_) ++count;
    }
    long count = 0;

private:
    const b2Fixture*& player_;
};

}  // namespace

Result RunRawBox2D(int n) {
    Result result{"box2d", n};
    auto setupStart = Clock::now();
    b2World world(b2Vec2(0, 0));
    const b2Fixture* playerFixture = nullptr;
    BeginCounter counter(playerFixture);
    world.SetContactListener(&counter);

    b2CircleShape circle;
    circle.m_radius = kRadius;

    b2BodyDef playerDef;
    playerDef.type = b2_dynamicBody;
    playerDef.position.Set(kPlayerStartX, 0);
    playerDef.gravityScale = 0;
    playerDef.allowSleep = false;
    playerDef.linearVelocity.Set(kPlayerSpeed, 0);
    b2Body* player = world.CreateBody(&playerDef);
    // CreateFixture clones the shape, so one circle serves every body. The density gives the
    // dynamic player its mass.
    playerFixture = player->CreateFixture(&circle, 1.0f);

    std::vector<b2Body*> obstacles(static_cast<std::size_t>(n));
    std::vector<double> acc(static_cast<std::size_t>(n), 0.0);
    b2FixtureDef sensor;
    sensor.shape = &circle;
    sensor.isSensor = true;
    for (int k = 0; k < n; ++k) {
        Placement at = ObstacleAt(k);
        b2BodyDef def;
        def.type = IsMover(k) ? b2_kinematicBody : b2_staticBody;
        def.position.Set(at.x, at.y);
        obstacles[static_cast<std::size_t>(k)] = world.CreateBody(&def);
        obstacles[static_cast<std::size_t>(k)]->CreateFixture(&sensor);
    }
    result.setupMs = MsSince(setupStart);

    auto start = Clock::now();
    for (int step = 0; step < kSteps; ++step) {
        // Stepping k by 2 visits exactly the movers that IsMover picks.
        for (int k = 0; k < n; k += 2) obstacles[static_cast<std::size_t>(k)]->SetLinearVelocity(b2Vec2(0, MoverSpeed(k, step)));
        world.Step(kStepSeconds, 8, 3);
        for (int k = 0; k < n; ++k) {
            const b2Vec2& p = obstacles[static_cast<std::size_t>(k)]->GetPosition();
            // Sampled after the step and summed in double. Obstacle 1 rests at (0, -9.6), so it
            // adds about -0.192 per step and -576 over 3000 steps.
            acc[static_cast<std::size_t>(k)] += (static_cast<double>(p.x) + p.y) * kDt;
        }
    }
    result.wallMs = MsSince(start);
    result.overlaps = counter.count;
    for (double a : acc) result.checksum += a;
    return result;
}

}  // namespace swarm
