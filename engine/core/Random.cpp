#include "engine/core/Random.hpp"

namespace dw {

int Random::Range(int low, int high) {
    if (high <= low) return low;
    // Our own reduction instead of std::uniform_int_distribution keeps draws
    // identical across standard libraries, so replays stay portable.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<int>(low + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float low, float high) {
    // 24 bits of mantissa, divided by 2^24 - 1 so that both ends can come up.
    double unit = static_cast<double>(engine_() >> 40) / 16777215.0;
    return static_cast<float>(low + (static_cast<double>(high) - low) * unit);
}

}  // namespace dw
