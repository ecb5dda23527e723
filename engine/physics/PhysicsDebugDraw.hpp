#pragma once
#include "engine/core/Vector2.hpp"

namespace dw {

class Collider2D;

// What the physics world draws when asked (PhysicsWorld::DrawDebug): every
// registered collider and the casts made since the last drawing. The
// renderer implements it; all coordinates are world units.
class PhysicsDebugDraw {
public:
    virtual ~PhysicsDebugDraw() = default;
    // A box collider as a closed polygon of four corners, counter-clockwise.
    virtual void DrawPolygon(const Collider2D& collider, const Vector2* corners, int count) = 0;
    virtual void DrawCircle(const Collider2D& collider, Vector2 center, float radius) = 0;
    // A ray or the centre line of a circle cast, from its origin to its hit point or its end.
    virtual void DrawRay(Vector2 from, Vector2 to, bool hit) = 0;
};

}  // namespace dw
