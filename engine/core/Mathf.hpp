#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/Vector2.hpp"

namespace dw {

// The small numeric helpers gameplay code shares.
class Mathf {
public:
    static constexpr float Deg2Rad = 0.017453292f;
    static constexpr float Rad2Deg = 57.29578f;

    // -1 for negative numbers, 1 otherwise (also for 0).
    static constexpr float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }
    static constexpr float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0, 1); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    // current moved towards target by at most maxDelta, never past it.
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        return current + Clamp(target - current, -maxDelta, maxDelta);
    }
    // The unsigned angle in degrees between two vectors (0 when either is zero).
    static float Angle(Vector2 from, Vector2 to) {
        float d = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (d < 1e-15f) return 0;
        return std::acos(Clamp(Vector2::Dot(from, to) / d, -1, 1)) * Rad2Deg;
    }
    // A critically damped spring step of current toward target over about
    // smoothTime seconds; velocity carries the spring's state between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
        smoothTime = std::max(0.0001f, smoothTime);
        float omega = 2 / smoothTime;
        float x = omega * deltaTime;
        float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * e;
        float result = target + (change + temp) * e;
        if ((target - current > 0) == (result > target)) {
            result = target;
            velocity = 0;
        }
        return result;
    }
};

}  // namespace dw
