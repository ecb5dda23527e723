/*
 * A plain float rectangle with point and overlap tests.
 */
#pragma once
#include "engine/core/Vector2.hpp"

namespace dw {

// An axis-aligned rectangle: x, y is its bottom-left corner (y grows upward).
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    // Strict, unlike Contains, which includes the edges: {0, 0, 2, 2} and {2, 0, 2, 2} both
    // contain (2, 1) but do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace dw
