/*
 * Extends the 2D vector with z and converts implicitly both ways, so the two types mix freely in
 * expressions. Going to Vector2 drops z and coming back sets it to 0, so a round trip loses the
 * depth.
 */
#pragma once
#include "engine/core/Vector2.hpp"

namespace dw {

// A 3D vector of floats; in this 2D game z only orders drawing and positions.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}  // NOLINT: implicit like the 2D engines we mimic
    // Passing a Vector3 where a Vector2 is expected compiles silently and discards z.
    constexpr operator Vector2() const { return {x, y}; }  // NOLINT

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
    // Counts z as well: (0, 0, 0) and (3, 4, 12) are 13 apart, while their Vector2 distance is 5.
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    // Blends z along with x and y, and t outside 0 to 1 extrapolates.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace dw
