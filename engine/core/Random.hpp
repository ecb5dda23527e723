#pragma once
#include <cstdint>
#include <random>

namespace dw {

// The game's seeded random source: the same seed gives the same draws.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    // Uniform over [low, high), the upper bound excluded; low when high <= low.
    int Range(int low, int high);
    // Uniform over [low, high], both bounds included.
    float Range(float low, float high);
    // Uniform over [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

}  // namespace dw
