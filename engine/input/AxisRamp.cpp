/*
 * Moves an axis value toward its target by at most rate times dt, landing on it without overshoot.
 */
#include "engine/input/AxisRamp.hpp"

#include <algorithm>
#include <cmath>

namespace dw {
namespace {

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

float AxisRamp::Step(float current, float target, float dt) const {
    if (target == 0) return MoveTowards(current, 0, gravity * dt);
    // With snap, 0.6 stepped toward -1 for 0.1 s at sensitivity 3 gives -0.3 instead of 0.3.
    if (snap && current != 0 && (current > 0) != (target > 0)) current = 0;
    return MoveTowards(current, std::clamp(target, -1.0f, 1.0f), sensitivity * dt);
}

}  // namespace dw
