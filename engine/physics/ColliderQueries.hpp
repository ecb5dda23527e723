#pragma once
#include <span>
#include <vector>

#include "engine/core/Vector2.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/QueryTriggers.hpp"
#include "engine/physics/RaycastHit2D.hpp"

namespace dw {

class ColliderTable;
class WorldShape;
struct ColliderProxy;

// Which colliders a query sees: a layer mask, triggers or not, and never a
// collider of an object already marked for removal.
struct QueryFilter {
    LayerMask mask = kAllLayers;
    QueryTriggers triggers = QueryTriggers::Hit;

    bool Accepts(const ColliderProxy& p) const;
};

// Ray casts, circle casts and overlap tests against the collider tree, as
// the last sync left it.
class ColliderQueries {
public:
    explicit ColliderQueries(const ColliderTable& colliders) : colliders_(colliders) {}

    // The nearest hit along the ray; a collider the ray starts inside is not hit.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, QueryFilter filter) const;
    // Raycast from each origin, all rays in one direction and as long, with
    // one search of the tree; candidates is scratch space.
    void RaycastParallel(std::span<const Vector2> origins, Vector2 direction, float distance, QueryFilter filter,
                         std::span<RaycastHit2D> hits, std::vector<int>& candidates) const;
    // The first contact of the swept circle; a collider the circle overlaps
    // at its start is hit at distance 0, so a cast of length 0 is an overlap test.
    RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, QueryFilter filter) const;
    // Colliders overlapping the shape, in tree order; at most `limit` of them.
    void Overlap(const WorldShape& shape, QueryFilter filter, std::size_t limit, std::vector<Collider2D*>& out) const;

private:
    RaycastHit2D StartOverlap(Vector2 origin, float radius, Vector2 direction, QueryFilter filter) const;
    RaycastHit2D HitAt(int slot, Vector2 origin, Vector2 dir, float length, float distance, float fraction,
                       Vector2 normal) const;

    const ColliderTable& colliders_;
};

}  // namespace dw
