/*
 * Draws the physics world's shapes and casts as debug lines: DrawDebug passes itself to the
 * physics world, whose calls back into the private methods are forwarded to the DebugDraw and
 * coloured by trigger flag or hit.
 */
#include "engine/app/PhysicsDebugView.hpp"

#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/DebugDraw.hpp"

namespace dw {
namespace {

constexpr Color kSolid{0.3f, 1, 0.4f, 1};
constexpr Color kTrigger{1, 0.9f, 0.2f, 1};
constexpr Color kRay{0.4f, 0.7f, 1, 1};
constexpr Color kRayHit{1, 0.3f, 0.3f, 1};

}  // namespace

void PhysicsDebugView::DrawDebug(DebugDraw& draw) {
    PhysicsWorld* physics = world_.GetSystem<PhysicsWorld>();
    if (!physics) return;
    // Casts are kept only while someone looks at them.
    physics->recordRays = true;
    // The callbacks use draw_ unchecked, so it must be set before physics starts calling them. It
    // is borrowed for this one call only.
    draw_ = &draw;
    physics->DrawDebug(*this);
    draw_ = nullptr;
}

void PhysicsDebugView::DrawPolygon(const Collider2D& collider, const Vector2* corners, int count) {
    draw_->Polygon(corners, count, collider.isTrigger ? kTrigger : kSolid);
}

void PhysicsDebugView::DrawCircle(const Collider2D& collider, Vector2 center, float radius) {
    draw_->Circle(center, radius, collider.isTrigger ? kTrigger : kSolid);
}

void PhysicsDebugView::DrawRay(Vector2 from, Vector2 to, bool hit) { draw_->Line(from, to, hit ? kRayHit : kRay); }

}  // namespace dw
