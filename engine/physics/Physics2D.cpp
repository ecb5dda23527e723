/*
 * Checks the arguments of each spatial query and hands good ones to the world's PhysicsWorld,
 * which is created on first use if there is none. Bad arguments trip an assertion and then give an
 * empty result, so they never reach the search. The single-result overlaps and the ones that
 * return everything share the same PhysicsWorld calls and differ only in the limit they pass and
 * the list they fill.
 */
#include "engine/physics/Physics2D.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Assert.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace dw {
namespace {

// Passed as the result limit by the queries that want every collider; the single-result ones pass
// 1.
constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

// A query from or along a non-finite point, or with a negative or non-finite size, is the caller's mistake;
// it finds nothing.
bool BadQuery(Vector2 point, Vector2 direction, float distance, float size) {
    // An infinite distance is allowed, since it is the default for casts; only NaN is refused.
    // Size is the radius of a circle, and plain rays pass 0.
    DW_ASSERT(point.IsFinite() && direction.IsFinite() && !std::isnan(distance) && size >= 0 && std::isfinite(size),
              "queries need finite points and directions, a distance that is a number and a size of 0 or more");
    return !(point.IsFinite() && direction.IsFinite() && !std::isnan(distance) && size >= 0 && std::isfinite(size));
}

bool BadBox(Vector2 center, Vector2 size, float angleDegrees) {
    // A size of 0 on either axis is accepted, so a box may shrink to a line or a point.
    const bool good = center.IsFinite() && size.IsFinite() && size.x >= 0 && size.y >= 0 && std::isfinite(angleDegrees);
    DW_ASSERT(good, "a box query needs a finite centre and angle and a size of 0 or more");
    return !good;
}

// The single-result queries gather into one list kept for the thread, so they allocate nothing once it has grown.
std::vector<Collider2D*>& Scratch() {
    // The list is shared by the single-result queries on a thread and emptied at each call, so
    // they return the pointer found and never the list itself.
    static thread_local std::vector<Collider2D*> found;
    found.clear();
    return found;
}

}  // namespace

RaycastHit2D Physics2D::Raycast(World& world, Vector2 origin, Vector2 direction, float distance, LayerMask mask,
                                QueryTriggers triggers) {
    if (BadQuery(origin, direction, distance, 0)) return {};
    return PhysicsWorld::Of(world).Raycast(origin, direction, distance, mask, triggers);
}

void Physics2D::RaycastParallel(World& world, std::span<const Vector2> origins, Vector2 direction, float distance,
                                LayerMask mask, QueryTriggers triggers, std::span<RaycastHit2D> hits) {
    // One bad origin empties the whole batch: with three origins and the second one NaN, the hits
    // for the first and third are empty too. Filling the span also keeps results of an earlier
    // call from being taken for new ones.
    for (Vector2 origin : origins) {
        if (BadQuery(origin, direction, distance, 0)) {
            std::fill(hits.begin(), hits.end(), RaycastHit2D{});
            return;
        }
    }
    PhysicsWorld::Of(world).RaycastParallel(origins, direction, distance, mask, triggers, hits);
}

RaycastHit2D Physics2D::CircleCast(World& world, Vector2 origin, float radius, Vector2 direction, float distance,
                                   LayerMask mask, QueryTriggers triggers) {
    if (BadQuery(origin, direction, distance, radius)) return {};
    return PhysicsWorld::Of(world).CircleCast(origin, radius, direction, distance, mask, triggers);
}

Collider2D* Physics2D::OverlapCircle(World& world, Vector2 center, float radius, LayerMask mask,
                                     QueryTriggers triggers) {
    std::vector<Collider2D*>& found = Scratch();
    // An overlap has no direction or length, so an empty vector and 0 are passed, and only the
    // centre and radius can fail the check.
    if (BadQuery(center, {}, 0, radius)) return nullptr;
    PhysicsWorld::Of(world).OverlapCircle(center, radius, mask, triggers, 1, found);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(World& world, Vector2 center, float radius, LayerMask mask,
                                                     QueryTriggers triggers) {
    std::vector<Collider2D*> found;
    OverlapCircleAll(world, center, radius, mask, triggers, found);
    return found;
}

void Physics2D::OverlapCircleAll(World& world, Vector2 center, float radius, LayerMask mask, QueryTriggers triggers,
                                 std::vector<Collider2D*>& results) {
    // Cleared before the check, so a refused query leaves an empty list and not the results of the
    // previous one.
    results.clear();
    if (BadQuery(center, {}, 0, radius)) return;
    PhysicsWorld::Of(world).OverlapCircle(center, radius, mask, triggers, kNoLimit, results);
}

Collider2D* Physics2D::OverlapBox(World& world, Vector2 center, Vector2 size, float angleDegrees, LayerMask mask,
                                  QueryTriggers triggers) {
    std::vector<Collider2D*>& found = Scratch();
    if (BadBox(center, size, angleDegrees)) return nullptr;
    PhysicsWorld::Of(world).OverlapBox(center, size, angleDegrees, mask, triggers, 1, found);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(World& world, Vector2 center, Vector2 size, float angleDegrees,
                                                  LayerMask mask, QueryTriggers triggers) {
    std::vector<Collider2D*> found;
    OverlapBoxAll(world, center, size, angleDegrees, mask, triggers, found);
    return found;
}

void Physics2D::OverlapBoxAll(World& world, Vector2 center, Vector2 size, float angleDegrees, LayerMask mask,
                              QueryTriggers triggers, std::vector<Collider2D*>& results) {
    results.clear();
    if (BadBox(center, size, angleDegrees)) return;
    PhysicsWorld::Of(world).OverlapBox(center, size, angleDegrees, mask, triggers, kNoLimit, results);
}

}  // namespace dw
