#include "engine/core/Time.hpp"

#include <algorithm>

namespace dw {

void Time::BeginFrame(float unscaledSeconds) {
    unscaledDeltaTime_ = std::max(0.0f, unscaledSeconds);
    unscaledTime_ += unscaledDeltaTime_;
    deltaTime_ = std::min(unscaledDeltaTime_, maximumDeltaTime) * std::max(0.0f, timeScale) * std::clamp(gameSpeed, 0.0f, 1.0f);
    time_ += deltaTime_;
    accumulator_ += deltaTime_;
    stepsThisFrame_ = 0;
}

float Time::fixedStepFraction() const {
    if (fixedDeltaTime <= 0) return 1;
    return std::clamp(static_cast<float>(accumulator_ / fixedDeltaTime), 0.0f, 1.0f);
}

bool Time::NextFixedStep() {
    // A small tolerance so that 50 frames of exactly 0.02 s give 50 steps,
    // not 49 with a remainder lost to rounding.
    constexpr double kTolerance = 1e-9;
    if (accumulator_ + kTolerance < fixedDeltaTime || fixedDeltaTime <= 0) {
        inFixedStep_ = false;
        return false;
    }
    if (stepsThisFrame_ >= maxFixedStepsPerFrame) {
        // Dropping the backlog keeps a slow frame from making the next one slower.
        accumulator_ = 0;
        inFixedStep_ = false;
        return false;
    }
    accumulator_ -= fixedDeltaTime;
    fixedTime_ += fixedDeltaTime;
    ++stepsThisFrame_;
    inFixedStep_ = true;
    return true;
}

}  // namespace dw
