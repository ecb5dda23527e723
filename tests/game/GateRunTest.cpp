#include <gtest/gtest.h>

#include <ostream>

#include "support/BotPlay.hpp"

namespace dw {
namespace {

struct GateCase {
    const char* name;
    const char* submarine;
    float framesPerSecond;
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class GateRun : public ::testing::TestWithParam<GateCase> {};

// The camera stops for good once it is past the gate, so whether the bot
// reaches the gate depends on the submarine's speeds and on where the last
// frames left the camera: each submarine at the rates of common screens.
TEST_P(GateRun, TheBotReachesTheGateWhateverItsSubmarineAndFrameRate) {
    test::BotPlay play(1, 7, {GetParam().submarine, 1.0f / GetParam().framesPerSecond});
    EXPECT_EQ(play.exitCode, 0);
    EXPECT_EQ(play.report.outcome, "victory");
}

INSTANTIATE_TEST_SUITE_P(Submarines, GateRun,
                         ::testing::Values(GateCase{"Minnow144", "submarine", 144}, GateCase{"Dart60", "submarine_dart", 60},
                                           GateCase{"Dart75", "submarine_dart", 75},
                                           GateCase{"Dart144", "submarine_dart", 144},
                                           GateCase{"Bulwark144", "submarine_bulwark", 144}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
