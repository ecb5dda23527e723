/*
 * Runs CanvasGroup fades in a bare World, frame by frame at 1/60 s, and checks when alpha arrives
 * at its target. Each table row sets the start, target, duration, time scale and clock, and one
 * parameterized test looks at the frame before arrival and at the arrival itself. A separate test
 * starts a second fade in the middle of the first.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace dw {
namespace {

struct FadeCase {
    const char* name;
    float from, to, duration;
    float timeScale;
    bool realTime;
    int framesToTarget;  // frames of 1/60 s; -1: it never gets there
};

void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class FadeTest : public ::testing::TestWithParam<FadeCase> {};

TEST_P(FadeTest, ReachesItsTargetAfterItsDuration) {
    const FadeCase& c = GetParam();
    World world;
    world.time.timeScale = c.timeScale;
    auto* group = world.CreateObject("Overlay")->AddComponent<CanvasGroup>();
    group->alpha = c.from;
    group->fadeInRealTime = c.realTime;
    world.Frame(1.0f / 60);
    group->Fade(c.to, c.duration);
    // A row with -1 is watched for 120 frames, two seconds against its 0.5 s fade, and must still
    // have its starting alpha.
    int frames = c.framesToTarget < 0 ? 120 : c.framesToTarget;
    for (int i = 0; i < frames - 1; ++i) world.Frame(1.0f / 60);
    if (c.framesToTarget > 0) {
        EXPECT_NE(group->alpha, c.to) << "not before its time";
        EXPECT_TRUE(group->fading());
        // One frame before the end the fade must be one step short: for "In" that is 29/30, about
        // 0.967.
        float half = c.from + (c.to - c.from) * (frames - 1) / frames;
        EXPECT_NEAR(group->alpha, half, 1e-3f) << "an even rate";
    }
    world.Frame(1.0f / 60);
    if (c.framesToTarget < 0) {
        EXPECT_EQ(group->alpha, c.from);
    } else {
        EXPECT_EQ(group->alpha, c.to);
        EXPECT_FALSE(group->fading());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FadeTest,
                         ::testing::Values(FadeCase{"In", 0, 1, 0.5f, 1, true, 30},
                                           FadeCase{"Out", 1, 0, 0.25f, 1, false, 15},
                                           FadeCase{"Partway", 0.2f, 0.8f, 1, 1, true, 60},
                                           FadeCase{"WhilePausedInRealTime", 0, 1, 0.5f, 0, true, 30},
                                           FadeCase{"ScaledStandsStillWhilePaused", 0, 1, 0.5f, 0, false, -1},
                                           FadeCase{"ZeroSecondsIsAtOnce", 1, 0, 0, 1, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FadeTest, ANewFadeReplacesTheRunningOne) {
    World world;
    auto* group = world.CreateObject("Overlay")->AddComponent<CanvasGroup>();
    group->alpha = 0;
    group->Fade(1, 1);
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60);
    group->Fade(0, 0.1f);
    for (int i = 0; i < 6; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(group->alpha, 0);
    // The first fade had half of its second left, so these 60 frames would let it pull alpha up
    // again if it still ran.
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(group->alpha, 0);
}

}  // namespace
}  // namespace dw
