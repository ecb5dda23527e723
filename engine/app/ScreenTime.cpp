/*
 * Snaps each measured frame time to a multiple of the running median, carrying the remainder
 * forward.
 */
#include "engine/app/ScreenTime.hpp"

#include <algorithm>
#include <cmath>

namespace dw {

float ScreenTime::period() const {
    if (count_ < kWarmUp) return 0;
    std::array<float, kHistory> sorted = history_;
    auto end = sorted.begin() + count_;
    auto middle = sorted.begin() + count_ / 2;
    std::nth_element(sorted.begin(), middle, end);
    return *middle;
}

float ScreenTime::Give(float seconds) {
    history_[static_cast<std::size_t>(next_)] = seconds;
    next_ = (next_ + 1) % kHistory;
    count_ = std::min(count_ + 1, kHistory);
    const float p = period();
    owed_ += seconds;
    // With p = 0.016 and 0.033 owed, this rounds to 2; the 0.001 difference is under the 0.0032
    // tolerance, so 0.032 is given and 0.001 stays owed.
    float periods = p > 0 ? std::round(owed_ / p) : 0;
    bool near = periods >= 1 && std::abs(owed_ - periods * p) < kTolerance * p;
    float given = std::max(near ? periods * p : owed_, 0.0f);
    owed_ -= given;
    return given;
}

}  // namespace dw
