#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.hpp"
#include "support/PlayScene.hpp"
#include "ui/EdgeWarning.hpp"

namespace dw {
namespace {

struct Drift {
    int lostAt = -1;        // frame the submarine was lost
    int firstWarning = -1;  // frame the warning began
    float firstGap = 0;     // seconds between the first two ticks
    float lastGap = 0;      // and between the last two
    bool steadyRise = true; // the danger never fell while the submarine drifted back
    bool quietAfter = true; // no glow and no tick once it was lost
};

// The submarine held full left, so the scrolling view leaves it behind.
Drift DriftBack(bool warned) {
    test::PlayScene s;
    EdgeWarning* warning = nullptr;
    CanvasGroup* glow = nullptr;
    if (warned) {
        GameObject* o = s.world.CreateObject("Edge Warning");
        glow = o->AddComponent<CanvasGroup>();
        warning = o->AddComponent<EdgeWarning>();
        warning->glow = glow;
    }
    s.Seconds(0.5f);
    s.game->StartGame();
    s.Steer(-1, 0);
    Drift d;
    float last = 0, lastTickAt = -1;
    int ticks = 0;
    for (int frame = 0; frame < 60 * 20 && d.lostAt < 0; ++frame) {
        s.Frame();
        if (s.player->isDead) d.lostAt = frame;
        if (!warning || d.lostAt >= 0) continue;
        float danger = warning->danger();
        if (danger > 0 && d.firstWarning < 0) d.firstWarning = frame;
        if (danger + 1e-6f < last) d.steadyRise = false;
        last = danger;
        EXPECT_LE(glow->alpha, danger + 1e-6f) << "the glow follows the danger";
        if (warning->ticks() > ticks) {
            float now = static_cast<float>(s.world.time.time());
            if (lastTickAt >= 0) (d.firstGap == 0 ? d.firstGap : d.lastGap) = now - lastTickAt;
            lastTickAt = now;
            ticks = warning->ticks();
        }
    }
    if (warning) {
        int ticksAtLoss = warning->ticks();
        s.Seconds(1);
        d.quietAfter = warning->ticks() == ticksAtLoss && glow->alpha == 0;
    }
    return d;
}

TEST(EdgeWarningTest, GlowsAndTicksEverFasterAsTheSubmarineNearsTheLineWhereItIsLost) {
    Drift d = DriftBack(true);
    ASSERT_GE(d.lostAt, 0) << "the view left the submarine behind";
    ASSERT_GE(d.firstWarning, 0);
    EXPECT_GE(d.lostAt - d.firstWarning, 60) << "at least a second of warning";
    EXPECT_TRUE(d.steadyRise);
    EXPECT_GT(d.firstGap, 0);
    EXPECT_LT(d.lastGap, d.firstGap * 0.6f) << "the ticks come faster near the end";
    EXPECT_TRUE(d.quietAfter);
}

TEST(EdgeWarningTest, TheSubmarineIsLostOnTheSameFrameWithOrWithoutTheWarning) {
    EXPECT_EQ(DriftBack(true).lostAt, DriftBack(false).lostAt);
}

}  // namespace
}  // namespace dw
