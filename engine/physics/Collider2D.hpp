#pragma once
#include <cstdint>

#include "engine/core/Behaviour.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/physics/Bounds.hpp"

namespace dw {

class PhysicsWorld;
class Rigidbody2D;

enum class ColliderShape2D : std::uint8_t { Box, Circle };

// What a collider's shape is made of, before its object's transform.
struct ColliderShape {
    Vector2 offset;          // centre in the object's local space, units before scale
    Vector2 size;            // box: width and height, units before scale
    float radius = 0;        // circle: radius, units before scale
    ColliderShape2D kind = ColliderShape2D::Box;
    bool isTrigger = false;

    bool operator==(const ColliderShape&) const = default;
};

// A collider's shape in world space: a rotated box or a circle.
struct ColliderGeometry {
    ColliderShape2D shape = ColliderShape2D::Box;
    Vector2 position;      // world position of the collider's object
    float angle = 0;       // world rotation of the object, radians counter-clockwise
    Vector2 center;        // shape centre in the object's rotated frame, scaled
    Vector2 halfExtents;   // box: half width and half height, scaled
    float radius = 0;      // circle: radius, scaled by the larger axis scale

    Vector2 WorldCenter() const;
    // A world point expressed in the shape's own frame (centre at the origin, unrotated).
    Vector2 ToShape(Vector2 world) const;
    Vector2 FromShape(Vector2 local) const;
};

// The shape of a scene object for the physics world: solid (blocks solid
// colliders of dynamic bodies, reports OnCollisionEnter2D/Exit2D) or a
// trigger (blocks nothing, reports OnTriggerEnter2D/Stay2D/Exit2D). It moves
// with the nearest enabled Rigidbody2D on its object or an ancestor; without
// one it is static, and moving its transform moves it.
class Collider2D : public Behaviour {
public:
    bool isTrigger = false;  // reports trigger contacts and blocks nothing
    Vector2 offset;          // centre of the shape in the object's local space, units before scale

    // The tuning fields, for scene data, copies and the inspector.
    static void Reflect(TypeBuilder<Collider2D>& t);

    // The shape's inputs. A change (of these fields or of the object's layer)
    // takes effect at the next fixed step, or at the one after when made in a
    // FixedUpdate that runs after this collider's own; queries see it as
    // soon as it has been noted.
    virtual ColliderShape shape() const = 0;
    // The shape where the object's transform puts it now.
    ColliderGeometry geometry() const;
    // The world box around the shape where the transform puts it now.
    Bounds bounds() const;
    // The point of the shape nearest to a world point (the point itself when inside).
    Vector2 ClosestPoint(Vector2 point) const;
    // The body this collider moves with, or nullptr while it is static or not running.
    Rigidbody2D* attachedRigidbody() const;

    // Joins and leaves the world's physics (made on first use).
    void OnEnable() override;
    void OnDisable() override;
    // Tells the physics world when a field changed, before its step.
    void FixedUpdate() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;  // set while registered
    int slot_ = -1;
    ColliderShape synced_;              // what the physics world last took from the fields
    int syncedLayer_ = 0;              // and from its object's layer
};

}  // namespace dw
