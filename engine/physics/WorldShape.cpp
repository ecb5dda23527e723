/*
 * Places a collider's circle or box in the world and tests it for overlaps, rays and swept
 * circles. Set builds the shape in the object's local space and puts position and turn into a
 * transform. The world centre is cached beside it, so any change of the transform must refresh the
 * centre too. Circle pairs and circle sweeps use the cached centre; the other tests go through the
 * transform.
 */
#include "engine/physics/WorldShape.hpp"

#include <algorithm>
#include <cmath>

namespace dw {
namespace {

constexpr float kMinExtent = 0.0005f;  // units; keeps degenerate boxes and circles valid for Box2D

// The smallest t in [0, 1] at which p + t * d is at distance r from c.
bool SweepPointToCircle(b2Vec2 p, b2Vec2 d, b2Vec2 c, float r, float* t) {
    // Solves a*t*t + 2*b*t + k = 0 for the squared distance to c equalling r squared.
    b2Vec2 m = p - c;
    float a = b2Dot(d, d);
    float b = b2Dot(m, d);
    float k = b2Dot(m, m) - r * r;
    // Without movement the division by a below would be by zero.
    if (a <= 0.0f) return false;
    float disc = b * b - a * k;
    if (disc < 0.0f) return false;
    // The smaller root is the entry. From (-3, 0) along (4, 0) to a unit circle at the origin: a =
    // 16, b = -12, k = 8, disc = 16, so hit = (12 - 4) / 16 = 0.5.
    float hit = (-b - std::sqrt(disc)) / a;
    if (hit < 0.0f || hit > 1.0f) return false;
    *t = hit;
    return true;
}

}  // namespace

void WorldShape::Set(const ColliderGeometry& g) {
    xf_.p.Set(g.position.x, g.position.y);
    if (g.angle == 0.0f) xf_.q.SetIdentity();  // the common case, without trigonometry
    else xf_.q.Set(g.angle);
    isCircle_ = g.shape == ColliderShape2D::Circle;
    b2Vec2 local(g.center.x, g.center.y);
    localCenter_ = local;
    center_ = b2Mul(xf_, local);
    if (isCircle_) {
        circle_.m_p = local;
        circle_.m_radius = std::max(g.radius, kMinExtent);
        radius_ = circle_.m_radius;
    } else {
        box_.SetAsBox(std::max(g.halfExtents.x, kMinExtent), std::max(g.halfExtents.y, kMinExtent), local, 0.0f);
        // A b2PolygonShape starts with a skin radius, which ComputeAABB and b2TestOverlap would
        // add to the box.
        box_.m_radius = 0.0f;
        radius_ = 0;
    }
}

// The Box2D shapes stay in local space, so only the transform's position and the cached centre
// change.
void WorldShape::MoveTo(b2Vec2 position) {
    xf_.p = position;
    center_ = b2Mul(xf_, localCenter_);
}

const b2Shape& WorldShape::shape() const {
    if (isCircle_) return circle_;
    return box_;
}

b2AABB WorldShape::ComputeAABB() const {
    b2AABB box;
    if (isCircle_) {
        box.lowerBound.Set(center_.x - radius_, center_.y - radius_);
        box.upperBound.Set(center_.x + radius_, center_.y + radius_);
    } else {
        box_.ComputeAABB(&box, xf_, 0);
    }
    return box;
}

bool WorldShape::Overlaps(const WorldShape& other) const {
    if (isCircle_ && other.isCircle_) {
        float r = radius_ + other.radius_;
        return b2DistanceSquared(center_, other.center_) <= r * r;
    }
    return b2TestOverlap(&shape(), 0, &other.shape(), 0, xf_, other.xf_);
}

bool WorldShape::RayCast(const b2RayCastInput& input, b2RayCastOutput* output) const {
    return shape().RayCast(output, input, xf_, 0);
}

bool WorldShape::CircleCast(b2Vec2 from, float radius, b2Vec2 translation, float* fraction, b2Vec2* normal,
                            b2Vec2* point) const {
    if (!isCircle_) return CircleCastPolygon(from, radius, translation, fraction, normal, point);
    float t = 0;
    // Adding both radii reduces the sweep to a moving point against one larger circle.
    if (!SweepPointToCircle(from, translation, center_, circle_.m_radius + radius, &t)) return false;
    b2Vec2 n = from + t * translation - center_;
    n.Normalize();
    *fraction = t;
    *normal = n;
    *point = center_ + circle_.m_radius * n;
    return true;
}

bool WorldShape::CircleCastPolygon(b2Vec2 from, float radius, b2Vec2 translation, float* fraction, b2Vec2* normal,
                                   b2Vec2* point) const {
    // The swept circle's centre against the box grown by the radius: four
    // edges pushed out along their normals and a circle at every corner.
    bool found = false;
    // Beyond the largest valid fraction, 1, so the first hit is accepted.
    float best = 2.0f;
    const int count = box_.m_count;
    for (int i = 0; i < count; ++i) {
        b2Vec2 v1 = b2Mul(xf_, box_.m_vertices[i]);
        b2Vec2 v2 = b2Mul(xf_, box_.m_vertices[(i + 1) % count]);
        b2Vec2 n = b2Mul(xf_.q, box_.m_normals[i]);
        float approach = b2Dot(n, translation);
        // Only an edge facing the movement can be entered, and this also keeps the divisor
        // non-zero.
        if (approach < 0.0f) {
            // Edge at x = 2 with normal (-1, 0), start x = 0, radius 0.5, movement 4: t = (0.5 -
            // 2) / -4 = 0.375, which puts the centre at x = 1.5.
            float t = (radius - b2Dot(n, from - v1)) / approach;
            b2Vec2 q = from + t * translation - radius * n;
            b2Vec2 edge = v2 - v1;
            float along = b2Dot(q - v1, edge);
            if (t >= 0.0f && t <= 1.0f && t < best && along >= 0.0f && along <= b2Dot(edge, edge)) {
                best = t;
                *normal = n;
                *point = q;
                found = true;
            }
        }
        float t = 0;
        if (SweepPointToCircle(from, translation, v1, radius, &t) && t < best) {
            b2Vec2 n2 = from + t * translation - v1;
            n2.Normalize();
            best = t;
            *normal = n2;
            *point = v1;
            found = true;
        }
    }
    if (found) *fraction = best;
    return found;
}

}  // namespace dw
