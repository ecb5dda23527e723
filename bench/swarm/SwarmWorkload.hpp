#pragma once
#include <cmath>
#include <cstdio>
#include <string>

// The trigger-swarm workload (shared/bench/swarm.md), the same for every
// implementation: one player crossing N circle triggers, half of them moving.
namespace swarm {

constexpr int kSteps = 3000;
constexpr float kStepSeconds = 1.0f / 50;  // the fixed step handed to the physics
constexpr double kDt = 1.0 / 50;           // the step in the checksum's sums
constexpr float kRadius = 0.5f;            // player and obstacles, units
constexpr float kPlayerStartX = -2;
constexpr float kPlayerSpeed = 5;          // units per second, to the right
constexpr double kAmplitude = 2;           // units
constexpr double kOmega = 2;               // radians per second
constexpr double kPhasePerObstacle = 0.37; // radians

struct Placement {
    float x, y;
};

// Obstacle k = i * 10 + j: column i, row j.
inline Placement ObstacleAt(int k) {
    int i = k / 10, j = k % 10;
    return {3.0f * static_cast<float>(i), static_cast<float>(-12.0 + 2.4 * j + 1.2 * (i % 2))};
}

inline bool IsMover(int k) { return k % 2 == 0; }

// A mover's vertical speed at the start of step `step` (counted from 0).
inline float MoverSpeed(int k, int step) {
    double t = step * kDt;
    return static_cast<float>(kAmplitude * kOmega * std::cos(kOmega * t + kPhasePerObstacle * k));
}

struct Result {
    std::string impl;
    int n = 0;
    double setupMs = 0;
    double wallMs = 0;
    long overlaps = 0;
    double checksum = 0;

    double msPerStep() const { return wallMs / kSteps; }
};

inline void Print(const Result& r) {
    std::printf("RESULT impl=%s n=%d steps=%d wall_ms=%.1f ms_per_step=%.4f overlaps=%ld checksum=%.9g setup_ms=%.1f\n",
                r.impl.c_str(), r.n, kSteps, r.wallMs, r.msPerStep(), r.overlaps, r.checksum, r.setupMs);
    std::fflush(stdout);
}

}  // namespace swarm
