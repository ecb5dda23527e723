/*
 * Builds a menu scene for the tests and checks what the play screen's overlay draws from the
 * player and the session. The tests begin the play, write session or player fields directly, let
 * frames go by so that the display catches up, and then read labels, bar scales, icon colours or
 * active flags. Two value tables drive the campaign progress and the timer bars; the other tests
 * keep one scene and change its values step by step.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/MenuScene.hpp"

namespace dw {
namespace {

using test::MenuScene;
using test::MenuSceneDef;

// Puts the submarine this many metres past where it started.
void Travelled(MenuScene& s, float metres) {
    // Moves the starting point and leaves the submarine where it is. With the submarine at 0,
    // metres = -3 gives beginX = 3, a start that lies ahead of it.
    s.game()->session.beginX = s.player()->transform().position().x - metres;
}

struct ProgressCase {
    const char* name;
    bool gate;
    float gateX;   // the submarine starts at 0
    float metres;  // travelled since
    float bar;
};
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class CampaignProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(CampaignProgress, IsTheShareOfTheWayToTheGate) {
    const ProgressCase& c = GetParam();
    MenuSceneDef def;
    def.gate = c.gate;
    def.gateX = c.gateX;
    MenuScene s(def);
    s.Begin();
    Travelled(s, c.metres);
    s.Frame();
    // 25.5 m of a 100 m way must read 0.25, not 0.255: whole metres count, and the tolerance is
    // tight enough to tell the two apart. The way stays 100 although Travelled has moved beginX to
    // -25.5.
    EXPECT_NEAR(s.progress->value, c.bar, 1e-3f);
    EXPECT_FALSE(s.distanceObj->activeSelf()) << "the campaign shows no distance counter";
    EXPECT_TRUE(s.starContainer->activeSelf());
}

// A gate at the start leaves a way of 0 to divide by, and one behind it would turn 25 m into 25 /
// -10 = -2.5. Both must read 0, as a scene without a gate does.
const ProgressCase kProgress[] = {
    {"AQuarterOfTheWay", true, 100, 25.5f, 0.25f},
    {"LeftOfTheStartReadsZero", true, 100, -3, 0},
    {"PastTheGateIsFull", true, 100, 150, 1},
    {"NoGateStaysAtZero", false, 100, 25, 0},
    {"AGateAtTheStartStaysAtZero", true, 0, 25, 0},
    {"AGateBehindStaysAtZero", true, -10, 25, 0},
};

INSTANTIATE_TEST_SUITE_P(Gates, CampaignProgress, ::testing::ValuesIn(kProgress),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HudTest, EndlessShowsTheDistanceInsteadOfProgressAndStars) {
    MenuSceneDef def;
    def.type = GAMETYPE::ENDLESS;
    MenuScene s(def);
    s.Begin();
    // Checked before a distance is set, because the choice between the two displays is already
    // made when the play begins.
    EXPECT_FALSE(s.starContainer->activeSelf());
    EXPECT_FALSE(s.progress->gameObject().activeSelf());
    Travelled(s, 42.5f);
    s.Frame();
    EXPECT_EQ(s.distanceTxt->text, "42M");
    Travelled(s, -2);
    s.Frame();
    EXPECT_EQ(s.distanceTxt->text, "0M") << "behind the start reads 0";
}

TEST(HudTest, BarsGlideTowardsHealthAndEnergy) {
    MenuScene s;
    s.Begin();
    // At speed 1 a bar closes 1/60 of its gap in a frame: health goes from 1 towards 0.5 and
    // reaches 0.9917, energy goes from 1 towards 0 and reaches 0.9833.
    s.hud->lerpSpeed = 1;
    s.player()->currentHealth = 50;   // of 100
    s.player()->currentShootEnegry = 0;
    // Without this the energy could refill during the ten seconds below and the bar would not
    // settle at 0.
    s.player()->rechargeShootEnegrySpeed = 0;
    s.Frame();
    EXPECT_NEAR(s.healthBar->transform().localScale().x, 1 - 0.5f / 60, 1e-4f) << "a frame's share of the gap";
    EXPECT_NEAR(s.bulletBar->transform().localScale().x, 1 - 1.0f / 60, 1e-4f);
    s.Seconds(10);
    EXPECT_NEAR(s.healthBar->transform().localScale().x, 0.5f, 1e-3f);
    EXPECT_NEAR(s.bulletBar->transform().localScale().x, 0, 1e-3f);
    // 250 of 100 would be a scale of 2.5 if it were not held at 1. An energy maximum of 0 leaves
    // nothing to divide by.
    s.player()->currentHealth = 250;
    s.player()->maxShootEnegry = 0;
    s.Seconds(10);
    EXPECT_NEAR(s.healthBar->transform().localScale().x, 1, 1e-3f) << "overhealed still fills the bar, no more";
    EXPECT_NEAR(s.bulletBar->transform().localScale().x, 0, 1e-3f) << "no energy to have reads empty";
}

TEST(HudTest, StarsLightUpAsTheyAreCollected) {
    MenuScene s;
    s.Begin();
    const Color dim{1, 1, 1, 0};
    const Color lit = Color::white();
    // Row n holds the three icons' colours with n stars collected. They are compared exactly after
    // one frame, so a gradual fade would fail here.
    const Color expected[4][3] = {{dim, dim, dim}, {lit, dim, dim}, {lit, lit, dim}, {lit, lit, lit}};
    for (int n = 0; n <= 3; ++n) {
        s.game()->session.stars = n;
        s.Frame();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(s.stars[i]->color, expected[n][i]) << n << " stars, icon " << i;
    }
}

TEST(HudTest, EveryCoinLabelShowsThePlaysCount) {
    MenuScene s;
    s.Begin();
    s.game()->session.coins = 7;
    s.Frame();
    for (Text* label : s.coinLabels) EXPECT_EQ(label->text, "7");
}

// The shield's and god mode's displays show while they run, the bar the time left.
struct TimerCase {
    const char* name;
    bool running;
    float left;   // seconds
    float total;  // seconds
    float bar;
};
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class TimerBars : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerBars, ShowTheTimeLeft) {
    const TimerCase& c = GetParam();
    MenuScene s;
    s.Begin();
    Player& p = *s.player();
    // Both displays get the same values, so one table row covers the shield and god mode together.
    p.isUsingShield = p.isUsingGodmode = c.running;
    p.shieldTimerCounter = p.godTimerCounter = c.left;
    p.shieldTimer = p.godTimer = c.total;
    s.Frame();
    for (auto [display, bar] : {std::pair{s.shieldUi, s.shieldBar}, std::pair{s.godUi, s.godBar}}) {
        EXPECT_EQ(display->activeSelf(), c.running) << display->name;
        // A hidden display's bar is not compared, so the bar value in the row that is not running
        // has no effect.
        if (c.running) {
            EXPECT_NEAR(bar->transform().localScale().x, c.bar, 1e-4f) << display->name;
        }
    }
}

// The share must stay between 0 and 1: -0.01 / 10 reads 0, 12 / 10 = 1.2 reads 1, and 3 s of a
// zero timer reads 0 instead of dividing by it.
const TimerCase kTimers[] = {
    {"HalfLeft", true, 5, 10, 0.5f},
    {"OvershotBelowZeroOnItsLastFrame", true, -0.01f, 10, 0},
    {"ZeroTimer", true, 3, 0, 0},
    {"MoreLeftThanTheTimer", true, 12, 10, 1},
    {"HiddenWhenNotRunning", false, 5, 10, 0},
};

INSTANTIATE_TEST_SUITE_P(Timers, TimerBars, ::testing::ValuesIn(kTimers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
