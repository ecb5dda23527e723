/*
 * Turns a collider's local shape and its object's transform into world geometry, and keeps the
 * physics world informed about the collider. geometry() is computed afresh on each call, and
 * bounds() and ClosestPoint() build on it, so they follow the transform between physics steps too.
 * Enabling registers the collider, disabling withdraws it, and in between FixedUpdate reports
 * fields that differ from the last synced ones.
 */
#include "engine/physics/Collider2D.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace dw {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Vector2 Rotate(Vector2 v, float angle) {
    if (angle == 0.0f) return v;
    float c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

Vector2 ColliderGeometry::WorldCenter() const { return position + Rotate(center, angle); }

Vector2 ColliderGeometry::ToShape(Vector2 world) const { return Rotate(world - WorldCenter(), -angle); }

Vector2 ColliderGeometry::FromShape(Vector2 local) const { return WorldCenter() + Rotate(local, angle); }

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) { t.Field("isTrigger", &Collider2D::isTrigger).Field("offset", &Collider2D::offset); }

ColliderGeometry Collider2D::geometry() const {
    const Transform& t = transform();
    ColliderShape s = shape();
    Vector3 position = t.position();
    Vector3 scale = t.lossyScale();
    ColliderGeometry g;
    g.shape = s.kind;
    g.position = position;
    g.angle = t.rotation() * kDegToRad;
    // Scaled but not yet rotated; WorldCenter() applies the angle. A negative scale mirrors the
    // offset, while the sizes below take absolute values to stay non-negative.
    g.center = {s.offset.x * scale.x, s.offset.y * scale.y};
    g.halfExtents = {std::fabs(s.size.x * scale.x) * 0.5f, std::fabs(s.size.y * scale.y) * 0.5f};
    g.radius = std::fabs(s.radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return g;
}

Bounds Collider2D::bounds() const {
    ColliderGeometry g = geometry();
    if (g.shape == ColliderShape2D::Circle) return {g.WorldCenter(), {g.radius, g.radius}};
    // Half extents of the upright box around the rotated one: 2 by 1 turned 90 degrees has c = 0
    // and s = 1, giving 1 by 2.
    float c = std::fabs(std::cos(g.angle)), s = std::fabs(std::sin(g.angle));
    Vector2 he = g.halfExtents;
    return {g.WorldCenter(), {c * he.x + s * he.y, s * he.x + c * he.y}};
}

Vector2 Collider2D::ClosestPoint(Vector2 point) const {
    ColliderGeometry g = geometry();
    if (g.shape == ColliderShape2D::Circle) {
        Vector2 center = g.WorldCenter();
        Vector2 d = point - center;
        float m = d.magnitude();
        // A point at the centre has m = 0 and returns here, so the division never sees zero.
        return m <= g.radius ? point : center + d * (g.radius / m);
    }
    Vector2 local = g.ToShape(point);
    if (std::fabs(local.x) <= g.halfExtents.x && std::fabs(local.y) <= g.halfExtents.y) return point;
    // Clamping per axis is right only in the box's own frame: with half extents 2 and 1, local (3,
    // 0.5) becomes (2, 0.5).
    local.x = std::clamp(local.x, -g.halfExtents.x, g.halfExtents.x);
    local.y = std::clamp(local.y, -g.halfExtents.y, g.halfExtents.y);
    return g.FromShape(local);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return physics_ ? physics_->AttachedBodyOf(*this) : nullptr; }

void Collider2D::OnEnable() { PhysicsWorld::Of(world()).Add(*this); }

void Collider2D::OnDisable() {
    if (physics_) physics_->Remove(*this);
}

void Collider2D::FixedUpdate() {
    // Checked here, where this object is at hand anyway, rather than by the step's walk over every collider.
    if (physics_ && (!(shape() == synced_) || gameObject().layer != syncedLayer_)) physics_->NoteFieldsChanged(*this);
}

}  // namespace dw
