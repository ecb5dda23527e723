#pragma once
#include <cstdint>
#include <random>

namespace levelgen {

// The generator's random draws: the same seed gives the same level on every
// machine (the standard distributions may differ between libraries, the
// engine itself does not).
class Rng {
public:
    explicit Rng(std::uint32_t seed) : engine_(seed) {}

    // Uniform in [low, high].
    double Range(double low, double high) { return low + (high - low) * (engine_() / 4294967295.0); }
    // Uniform in [low, high).
    int Int(int low, int high) { return high <= low ? low : low + static_cast<int>(engine_() % static_cast<std::uint32_t>(high - low)); }
    bool Chance(double p) { return Range(0, 1) < p; }

private:
    std::mt19937 engine_;
};

}  // namespace levelgen
