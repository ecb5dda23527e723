#pragma once
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/Collider2D.hpp"

namespace dw {

// A collider's shape placed in the world, in Box2D's terms: what the tree,
// the trigger pass and the queries test. Boxes carry no skin radius here, so
// tests see exactly the size the content asked for.
class WorldShape {
public:
    WorldShape() = default;
    explicit WorldShape(const ColliderGeometry& g) { Set(g); }
    void Set(const ColliderGeometry& g);
    // The same shape, unturned, with its object now at this world position.
    void MoveTo(b2Vec2 position);

    bool isCircle() const { return isCircle_; }
    const b2Shape& shape() const;
    const b2Transform& transform() const { return xf_; }
    b2Vec2 center() const { return center_; }  // world centre
    b2AABB ComputeAABB() const;
    // For drawing: a box's corners in world space, counter-clockwise, and a circle's radius.
    int vertexCount() const { return isCircle_ ? 0 : box_.m_count; }
    b2Vec2 vertex(int i) const { return b2Mul(xf_, box_.m_vertices[i]); }
    float radius() const { return radius_; }

    // Touching counts as overlapping.
    bool Overlaps(const WorldShape& other) const;
    // Box2D's ray test: a ray that starts inside the shape does not hit it.
    bool RayCast(const b2RayCastInput& input, b2RayCastOutput* output) const;
    // The first contact of a circle of this radius swept from `from` by
    // `translation`, as a fraction of it, with the shape's normal there and
    // the contact point on the shape. False when it never touches; the caller
    // tests a start inside first.
    bool CircleCast(b2Vec2 from, float radius, b2Vec2 translation, float* fraction, b2Vec2* normal, b2Vec2* point) const;

private:
    bool CircleCastPolygon(b2Vec2 from, float radius, b2Vec2 translation, float* fraction, b2Vec2* normal, b2Vec2* point) const;

    // These come first, in 40 bytes: moving the shape and testing two circles need nothing else.
    b2Vec2 center_{0, 0};
    float radius_ = 0;  // circles
    bool isCircle_ = false;
    b2Transform xf_;
    b2Vec2 localCenter_{0, 0};
    b2CircleShape circle_;
    b2PolygonShape box_;
};

}  // namespace dw
