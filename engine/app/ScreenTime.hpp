#pragma once
#include <array>

namespace dw {

// Frame times for a window, kept in step with the screen. The screen shows
// frames at whole periods, but the clock read after each one jitters by a
// millisecond or two, and a scroll of 4 pixels a frame visibly wobbles by
// that much. The period is learnt from the frames themselves (screens and
// drivers misreport it); a frame near a whole number of periods counts as
// exactly that, and what that leaves over is owed to later frames, so game
// time never drifts from the clock by more than a fraction of a period.
class ScreenTime {
public:
    static constexpr float kTolerance = 0.2f;  // share of a period a frame may be off and still snap
    static constexpr int kHistory = 31;        // frames the period is the median of
    static constexpr int kWarmUp = 8;          // frames before any snapping

    // The seconds to give a frame that took this long on the clock.
    float Give(float seconds);
    // The screen period learnt so far; 0 before the warm-up is over.
    float period() const;

private:
    std::array<float, kHistory> history_{};
    int count_ = 0;
    int next_ = 0;
    float owed_ = 0;  // clock time not yet given to frames (negative: given ahead)
};

}  // namespace dw
