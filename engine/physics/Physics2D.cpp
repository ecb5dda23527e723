#include "engine/physics/Physics2D.hpp"

#include <limits>

#include "engine/physics/PhysicsWorld.hpp"

namespace dw {
namespace {

constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

}  // namespace

RaycastHit2D Physics2D::Raycast(World& world, Vector2 origin, Vector2 direction, float distance, LayerMask mask,
                                QueryTriggers triggers) {
    return PhysicsWorld::Of(world).Raycast(origin, direction, distance, mask, triggers);
}

RaycastHit2D Physics2D::CircleCast(World& world, Vector2 origin, float radius, Vector2 direction, float distance,
                                   LayerMask mask, QueryTriggers triggers) {
    return PhysicsWorld::Of(world).CircleCast(origin, radius, direction, distance, mask, triggers);
}

Collider2D* Physics2D::OverlapCircle(World& world, Vector2 center, float radius, LayerMask mask,
                                     QueryTriggers triggers) {
    std::vector<Collider2D*> found;
    PhysicsWorld::Of(world).OverlapCircle(center, radius, mask, triggers, 1, found);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(World& world, Vector2 center, float radius, LayerMask mask,
                                                     QueryTriggers triggers) {
    std::vector<Collider2D*> found;
    PhysicsWorld::Of(world).OverlapCircle(center, radius, mask, triggers, kNoLimit, found);
    return found;
}

Collider2D* Physics2D::OverlapBox(World& world, Vector2 center, Vector2 size, float angleDegrees, LayerMask mask,
                                  QueryTriggers triggers) {
    std::vector<Collider2D*> found;
    PhysicsWorld::Of(world).OverlapBox(center, size, angleDegrees, mask, triggers, 1, found);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(World& world, Vector2 center, Vector2 size, float angleDegrees,
                                                  LayerMask mask, QueryTriggers triggers) {
    std::vector<Collider2D*> found;
    PhysicsWorld::Of(world).OverlapBox(center, size, angleDegrees, mask, triggers, kNoLimit, found);
    return found;
}

}  // namespace dw
