/*
 * Plain value type for 2D float arithmetic: operators return new vectors or change the left side
 * in place, and the length-based helpers build on magnitude(). Nothing here checks for overflow or
 * NaN; IsFinite is there for callers to ask.
 */
#pragma once
#include <cmath>

namespace dw {

// A 2D vector of floats (world units unless stated otherwise).
struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact float comparison per component: 0 equals -0, and a vector holding NaN is not equal
    // even to itself.
    constexpr bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Skips the square root; compare it with a squared distance, such as 25 for a radius of 5.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }
    // The unit vector in this direction, or zero for a (near) zero vector.
    Vector2 normalized() const {
        float m = magnitude();
        // (3, 4) has m = 5 and gives (0.6, 0.8). The threshold keeps a tiny m out of the division.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // t is not clamped: from 0 to 10, t = 1.5 gives 15.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    // Moves current toward target by at most maxDelta without overshooting.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.magnitude();
        if (m <= maxDelta || m == 0) return target;
        // From (0, 0) to (3, 4) with maxDelta 2, d / m is (0.6, 0.8) and the result (1.2, 1.6).
        return current + d / m * maxDelta;
    }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 right() { return {1, 0}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace dw
