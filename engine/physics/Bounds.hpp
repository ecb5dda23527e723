#pragma once
#include <algorithm>

#include "engine/core/Vector2.hpp"

namespace dw {

// An axis-aligned box in world units: a centre and half the size on each axis.
struct Bounds {
    Vector2 center;
    Vector2 extents;  // half the size on each axis, never negative

    static Bounds FromMinMax(Vector2 min, Vector2 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    Vector2 min() const { return center - extents; }
    Vector2 max() const { return center + extents; }
    Vector2 size() const { return extents * 2.0f; }

    // Grows the size on each axis by amount (half of it on every side); a
    // negative amount shrinks it, at most down to a point at the centre.
    void Expand(float amount) {
        extents.x = std::max(0.0f, extents.x + amount * 0.5f);
        extents.y = std::max(0.0f, extents.y + amount * 0.5f);
    }
    // True when the point lies inside or on the edge.
    bool Contains(Vector2 p) const {
        Vector2 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
};

}  // namespace dw
