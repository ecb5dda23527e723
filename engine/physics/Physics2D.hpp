#pragma once
#include <limits>
#include <span>
#include <vector>

#include "engine/core/Vector2.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/QueryTriggers.hpp"
#include "engine/physics/RaycastHit2D.hpp"

namespace dw {

class Collider2D;
class World;

// Queries against the colliders of a world, as their transforms are now
// (code-moved colliders are synced first). Every query takes a layer mask
// and whether triggers count; colliders of objects marked for removal are
// never reported. Directions need not be unit length.
//
// Rays: a ray that starts inside a collider does not hit that collider
// (only colliders it enters count), so a mover casting from inside its own
// box never sees itself. Circle casts: a collider the circle overlaps at
// its start is hit at distance 0, so a cast of length 0 is an overlap test.
class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest collider the ray enters within distance, or an empty hit.
    static RaycastHit2D Raycast(World& world, Vector2 origin, Vector2 direction, float distance = kInfinity,
                                LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Hit);
    // Raycast from each origin, every ray in the same direction and as long:
    // hits[i] is what Raycast from origins[i] reports, found with one search
    // of the world instead of one per ray (a fan of lanes ahead, say).
    static void RaycastParallel(World& world, std::span<const Vector2> origins, Vector2 direction, float distance,
                                LayerMask mask, QueryTriggers triggers, std::span<RaycastHit2D> hits);
    // The first collider the circle touches while it moves by direction * distance.
    static RaycastHit2D CircleCast(World& world, Vector2 origin, float radius, Vector2 direction,
                                   float distance = kInfinity, LayerMask mask = kAllLayers,
                                   QueryTriggers triggers = QueryTriggers::Hit);
    // A collider overlapping (or touching) the circle, or nullptr.
    static Collider2D* OverlapCircle(World& world, Vector2 center, float radius, LayerMask mask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Hit);
    // Every collider overlapping the circle, in a stable order.
    static std::vector<Collider2D*> OverlapCircleAll(World& world, Vector2 center, float radius,
                                                     LayerMask mask = kAllLayers,
                                                     QueryTriggers triggers = QueryTriggers::Hit);
    // The same into a list the caller keeps (cleared first), so a query made every frame allocates nothing.
    static void OverlapCircleAll(World& world, Vector2 center, float radius, LayerMask mask, QueryTriggers triggers,
                                 std::vector<Collider2D*>& results);
    // A collider overlapping the box (size in units, turned by angle degrees), or nullptr.
    static Collider2D* OverlapBox(World& world, Vector2 center, Vector2 size, float angleDegrees = 0,
                                  LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Hit);
    static std::vector<Collider2D*> OverlapBoxAll(World& world, Vector2 center, Vector2 size, float angleDegrees = 0,
                                                  LayerMask mask = kAllLayers,
                                                  QueryTriggers triggers = QueryTriggers::Hit);
    static void OverlapBoxAll(World& world, Vector2 center, Vector2 size, float angleDegrees, LayerMask mask,
                              QueryTriggers triggers, std::vector<Collider2D*>& results);
};

}  // namespace dw
