/*
 * Answers ray casts, circle casts and overlap tests in two stages: the collider tree yields
 * proxies whose boxes may matter, then a small callback struct maps each to its slot, applies the
 * filter and, in most searches, tests the exact shape. The tree is only as current as its last
 * RefreshTree, so that has to run before a query, while shapes and filter fields are read straight
 * from the table. What a callback returns steers the walk: rays shorten as hits are found, overlap
 * searches can stop early, and sweeps visit their whole box.
 */
#include "engine/physics/ColliderQueries.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/physics/ColliderTable.hpp"

namespace dw {
namespace {

// It has to be finite: infinity times a zero direction component would be NaN and spoil the end
// point.
constexpr float kUnlimited = 1.0e6f;  // units; how far a cast of infinite distance looks

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

float CastLength(float distance) { return std::isfinite(distance) ? distance : kUnlimited; }

// Measured against the caller's distance, not the length cast: a hit 5 units along a 20-unit cast
// gives 0.25, and an infinite distance gives 0.
float FractionOf(float travelled, float distance) { return std::isfinite(distance) && distance > 0 ? travelled / distance : 0; }

struct RayQuery {
    const ColliderTable& colliders;
    QueryFilter filter;
    int slot = -1;
    b2RayCastOutput best{};

    // The returned value becomes the ray's new limit: maxFraction leaves it unchanged after a
    // miss, and a hit's fraction cuts off what lies beyond, so the last hit stored is the nearest.
    float RayCastCallback(const b2RayCastInput& input, int proxyId) {
        int s = ColliderTable::SlotOf(colliders.tree(), proxyId);
        const ColliderProxy& p = colliders[s];
        b2RayCastOutput out;
        if (!filter.Accepts(p) || !p.shape.RayCast(input, &out)) return input.maxFraction;
        slot = s;
        best = out;
        return out.fraction;
    }
};

struct SweepQuery {
    const ColliderTable& colliders;
    QueryFilter filter;
    b2Vec2 from;
    float radius;
    b2Vec2 translation;
    int slot = -1;
    // Above 1, the end of the sweep, so a first hit at exactly 1 still passes the t < fraction
    // test.
    float fraction = 2;
    b2Vec2 normal{0, 0};
    b2Vec2 point{0, 0};

    bool QueryCallback(int proxyId) {
        int s = ColliderTable::SlotOf(colliders.tree(), proxyId);
        const ColliderProxy& p = colliders[s];
        float t;
        b2Vec2 n, q;
        if (filter.Accepts(p) && p.shape.CircleCast(from, radius, translation, &t, &n, &q) && t < fraction) {
            slot = s;
            fraction = t;
            normal = n;
            point = q;
        }
        // A box query visits proxies in no order of distance, so a later one may still be nearer.
        return true;
    }
};

struct OverlapQuery {
    const ColliderTable& colliders;
    QueryFilter filter;
    const WorldShape& shape;
    std::size_t limit;
    std::vector<Collider2D*>& out;
    // Results are appended, so the limit counts from here: with 3 entries already in out and a
    // limit of 2, the search stops at 5.
    std::size_t start = out.size();

    bool QueryCallback(int proxyId) {
        const ColliderProxy& p = colliders[ColliderTable::SlotOf(colliders.tree(), proxyId)];
        if (filter.Accepts(p) && p.shape.Overlaps(shape)) out.push_back(p.collider);
        return out.size() - start < limit;
    }
};

struct CandidateQuery {
    const ColliderTable& colliders;
    QueryFilter filter;
    std::vector<int>& out;

    bool QueryCallback(int proxyId) {
        int s = ColliderTable::SlotOf(colliders.tree(), proxyId);
        if (filter.Accepts(colliders[s])) out.push_back(s);
        return true;
    }
};

// Stops at the first overlap in tree order, which need not be the nearest collider.
struct FirstOverlapQuery {
    const ColliderTable& colliders;
    QueryFilter filter;
    const WorldShape& shape;
    Collider2D* found = nullptr;

    bool QueryCallback(int proxyId) {
        const ColliderProxy& p = colliders[ColliderTable::SlotOf(colliders.tree(), proxyId)];
        if (filter.Accepts(p) && p.shape.Overlaps(shape)) found = p.collider;
        return found == nullptr;
    }
};

}  // namespace

// alive() has to come before gameObject(), since a released slot's collider is null.
bool QueryFilter::Accepts(const ColliderProxy& p) const {
    return p.alive() && InMask(mask, p.layer) && (triggers == QueryTriggers::Hit || !p.trigger()) &&
           !p.collider->gameObject().destroyed();
}

RaycastHit2D ColliderQueries::Raycast(Vector2 origin, Vector2 direction, float distance, QueryFilter filter) const {
    Vector2 dir = direction.normalized();
    float length = CastLength(distance);
    if (dir == Vector2::zero() || !(length > 0)) return {};
    b2RayCastInput input{ToB2(origin), ToB2(origin + dir * length), 1.0f};
    RayQuery query{colliders_, filter};
    colliders_.tree().RayCast(&query, input);
    if (query.slot < 0) return {};
    return HitAt(query.slot, origin, dir, length, distance, query.best.fraction, FromB2(query.best.normal));
}

RaycastHit2D ColliderQueries::HitAt(int slot, Vector2 origin, Vector2 dir, float length, float distance, float fraction,
                                    Vector2 normal) const {
    RaycastHit2D hit;
    hit.collider = colliders_[slot].collider;
    hit.distance = fraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = normal;
    hit.fraction = FractionOf(hit.distance, distance);
    return hit;
}

void ColliderQueries::RaycastParallel(std::span<const Vector2> origins, Vector2 direction, float distance,
                                      QueryFilter filter, std::span<RaycastHit2D> hits,
                                      std::vector<int>& candidates) const {
    // Cleared ahead of the early return, so results of an earlier call never survive.
    std::fill(hits.begin(), hits.end(), RaycastHit2D{});
    Vector2 dir = direction.normalized();
    float length = CastLength(distance);
    if (origins.empty() || dir == Vector2::zero() || !(length > 0)) return;
    const b2Vec2 along = ToB2(dir * length);
    // Grows into one box around all the rays: origins (0,0) and (2,0) cast 5 units down give
    // (0,-5) to (2,0).
    b2AABB all{ToB2(origins[0]), ToB2(origins[0])};
    for (Vector2 o : origins) {
        all.lowerBound = b2Min(all.lowerBound, b2Min(ToB2(o), ToB2(o) + along));
        all.upperBound = b2Max(all.upperBound, b2Max(ToB2(o), ToB2(o) + along));
    }
    candidates.clear();
    CandidateQuery query{colliders_, filter, candidates};
    colliders_.tree().Query(&query, all);
    for (std::size_t i = 0; i < origins.size() && i < hits.size(); ++i) {
        b2Vec2 from = ToB2(origins[i]), to = from + along;
        b2AABB ray{b2Min(from, to), b2Max(from, to)};
        b2RayCastInput input{from, to, 1.0f};
        int best = -1;
        b2RayCastOutput bestOut{};
        for (int slot : candidates) {
            const ColliderProxy& p = colliders_[slot];
            b2RayCastOutput out;
            // The pair box holds the shape: a ray that misses it misses the shape.
            if (!b2TestOverlap(ray, p.fat) || !p.shape.RayCast(input, &out)) continue;
            best = slot;
            bestOut = out;
            // Later candidates are tested only up to this hit, so one that replaces it is no
            // farther away.
            input.maxFraction = out.fraction;
        }
        if (best >= 0) hits[i] = HitAt(best, origins[i], dir, length, distance, bestOut.fraction, FromB2(bestOut.normal));
    }
}

RaycastHit2D ColliderQueries::StartOverlap(Vector2 origin, float radius, Vector2 direction, QueryFilter filter) const {
    ColliderGeometry circle;
    circle.shape = ColliderShape2D::Circle;
    circle.position = origin;
    circle.radius = radius;
    WorldShape shape(circle);
    FirstOverlapQuery query{colliders_, filter, shape};
    colliders_.tree().Query(&query, shape.ComputeAABB());
    if (!query.found) return {};
    RaycastHit2D hit;
    hit.collider = query.found;
    hit.point = hit.collider->ClosestPoint(origin);
    Vector2 away = (origin - hit.point).normalized();
    // With the origin inside the collider, the closest point is the origin itself and gives no
    // direction, so the normal points back against the cast.
    hit.normal = away == Vector2::zero() ? -direction.normalized() : away;
    return hit;
}

RaycastHit2D ColliderQueries::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                         QueryFilter filter) const {
    // Runs before the direction and length checks, so a cast of zero length can still report an
    // overlap.
    if (RaycastHit2D atStart = StartOverlap(origin, radius, direction, filter)) return atStart;
    Vector2 dir = direction.normalized();
    float length = CastLength(distance);
    if (dir == Vector2::zero() || !(length > 0)) return {};
    b2Vec2 from = ToB2(origin), to = ToB2(origin + dir * length);
    b2AABB sweep;
    // The path's box grown by the radius: radius 0.5 cast from (0,0) 4 units right searches
    // (-0.5,-0.5) to (4.5,0.5).
    sweep.lowerBound = b2Min(from, to) - b2Vec2(radius, radius);
    sweep.upperBound = b2Max(from, to) + b2Vec2(radius, radius);
    SweepQuery query{colliders_, filter, from, radius, to - from};
    colliders_.tree().Query(&query, sweep);
    if (query.slot < 0) return {};
    RaycastHit2D hit;
    hit.collider = colliders_[query.slot].collider;
    hit.distance = query.fraction * length;
    hit.point = FromB2(query.point);
    hit.normal = FromB2(query.normal);
    hit.fraction = FractionOf(hit.distance, distance);
    return hit;
}

void ColliderQueries::Overlap(const WorldShape& shape, QueryFilter filter, std::size_t limit,
                              std::vector<Collider2D*>& out) const {
    // The callback checks the limit only after adding, so a limit of 0 would otherwise let one
    // collider through.
    if (limit == 0) return;
    OverlapQuery query{colliders_, filter, shape, limit, out};
    colliders_.tree().Query(&query, shape.ComputeAABB());
}

}  // namespace dw
