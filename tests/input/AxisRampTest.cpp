/*
 * Checks single steps of AxisRamp, the rule that moves an axis value toward its target at a
 * limited rate. Each case gives a start, a target and a time step, and names the value one Step
 * must return.
 */
#include <gtest/gtest.h>

#include "engine/input/AxisRamp.hpp"

namespace dw {
namespace {

struct RampCase {
    const char* name;
    float current, target, dt;
    bool snap;
    float expected;
};

void PrintTo(const RampCase& c, std::ostream* os) { *os << c.name; }

class AxisRampTest : public ::testing::TestWithParam<RampCase> {};

TEST_P(AxisRampTest, Steps) {
    const RampCase& c = GetParam();
    // With 3 units a second and 0.1 s a step covers 0.3. From 0.9 toward 1 it would reach 1.2 and
    // is held at 1. From 0.8 toward -1 it lands on 0.5 without snap; with snap it starts again
    // from 0 and lands on -0.3.
    AxisRamp ramp{3, 3, c.snap};  // 3 units per second either way
    EXPECT_NEAR(ramp.Step(c.current, c.target, c.dt), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AxisRampTest,
                         ::testing::Values(RampCase{"RisesAtSensitivity", 0, 1, 0.1f, true, 0.3f},
                                           RampCase{"StopsAtFullDeflection", 0.9f, 1, 0.1f, true, 1},
                                           RampCase{"NegativeKeyRisesTheOtherWay", 0, -1, 0.1f, true, -0.3f},
                                           RampCase{"FallsBackAtGravity", 0.5f, 0, 0.1f, true, 0.2f},
                                           RampCase{"SettlesAtZeroWithoutOvershoot", -0.1f, 0, 0.1f, true, 0},
                                           RampCase{"OppositeKeySnapsThroughZero", 0.8f, -1, 0.1f, true, -0.3f},
                                           RampCase{"WithoutSnapTurnsGradually", 0.8f, -1, 0.1f, false, 0.5f},
                                           RampCase{"NoTimeNoChange", 0.4f, 1, 0, true, 0.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
