#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/Vector2.hpp"

namespace dw {

// Outlines drawn over the scene in world units while debug drawing is on
// (F3): collider shapes, rays, anything a system wants to show.
class DebugDraw {
public:
    virtual ~DebugDraw() = default;
    virtual void Line(Vector2 from, Vector2 to, Color color) = 0;
    virtual void Circle(Vector2 center, float radius, Color color) = 0;
    // A closed outline through the corners in order.
    virtual void Polygon(const Vector2* corners, int count, Color color) = 0;
};

}  // namespace dw
