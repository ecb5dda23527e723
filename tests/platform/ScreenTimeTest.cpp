#include <gtest/gtest.h>

#include <vector>

#include "engine/app/ScreenTime.hpp"

namespace dw {
namespace {

struct ClockCase {
    const char* name;
    float screenPeriod;           // what the screen really does
    std::vector<float> measured;  // seconds the clock then gave, frame by frame
    std::vector<float> given;     // seconds the frames get
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class ScreenTimeTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ScreenTimeTest, GivesWholeScreenPeriodsForJitteredFramesAndNeverDrifts) {
    const ClockCase& c = GetParam();
    ScreenTime clock;
    for (int i = 0; i < ScreenTime::kHistory; ++i) clock.Give(c.screenPeriod);
    float measured = 0, given = 0;
    for (std::size_t i = 0; i < c.measured.size(); ++i) {
        float got = clock.Give(c.measured[i]);
        EXPECT_NEAR(got, c.given[i], 1e-6f) << "frame " << i;
        measured += c.measured[i];
        given += got;
        EXPECT_LT(std::abs(measured - given), c.screenPeriod) << "frame " << i;
    }
}

constexpr float k60 = 1.0f / 60, k63 = 1.0f / 63;

const ClockCase kClocks[] = {
    {"Jitter", k60, {0.0152f, 0.0181f, 0.0160f, 0.0173f}, {k60, k60, k60, k60}},
    {"MissedScreen", k60, {k60, 2 * k60 + 0.001f, k60}, {k60, 2 * k60, k60}},
    // A screen that says 60 and shows 63 frames a second: its own period counts.
    {"OddScreen", k63, {k63 - 0.001f, k63 + 0.0012f, k63}, {k63, k63, k63}},
    // Frames far from any whole period (a hitch, a slow frame) get the clock's own time.
    {"Hitch", k60, {0.009f, 0.0912f, k60}, {0.009f, 0.0912f, k60}},
};

INSTANTIATE_TEST_SUITE_P(Clocks, ScreenTimeTest, ::testing::ValuesIn(kClocks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
