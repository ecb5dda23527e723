#pragma once
#include "engine/physics/PhysicsDebugDraw.hpp"
#include "engine/render/DebugDrawSource.hpp"

namespace dw {

class DebugDraw;
class World;

// Shows the world's physics while debug drawing is on: solid colliders in
// green, triggers in yellow, casts in blue (red where they hit).
class PhysicsDebugView : public DebugDrawSource, private PhysicsDebugDraw {
public:
    explicit PhysicsDebugView(World& world) : world_(world) {}

    void DrawDebug(DebugDraw& draw) override;

private:
    void DrawPolygon(const Collider2D& collider, const Vector2* corners, int count) override;
    void DrawCircle(const Collider2D& collider, Vector2 center, float radius) override;
    void DrawRay(Vector2 from, Vector2 to, bool hit) override;

    World& world_;
    DebugDraw* draw_ = nullptr;
};

}  // namespace dw
