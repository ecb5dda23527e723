#pragma once

namespace dw {

// The smoothing of a key-driven axis: a held key moves the value toward its
// direction at `sensitivity` units per second, no key lets it fall back to 0
// at `gravity` units per second, and with `snap` a key in the opposite
// direction first drops the value to 0. Sticks skip the ramp.
struct AxisRamp {
    float gravity = 3;      // units per second toward 0
    float sensitivity = 3;  // units per second toward the target
    bool snap = true;

    // The value after dt seconds, with target -1, 0 or +1 (the keys' raw value).
    float Step(float current, float target, float dt) const;
};

}  // namespace dw
