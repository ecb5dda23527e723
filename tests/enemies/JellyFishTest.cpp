/*
 * Runs a jellyfish through simulated frames and checks when it is held, when it kicks and how its
 * height limits steer it. MakeJelly builds it at height 3 with the gravity, kick rate and lower
 * limit a test needs, and the tests then step the scene and read velocity and height. A kick is
 * seen only through its effect on the body's velocity.
 */
#include <gtest/gtest.h>

#include "enemies/JellyFish.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "support/CombatScene.hpp"

namespace dw {
namespace {

struct Jelly {
    JellyFish* fish = nullptr;
    Rigidbody2D* body = nullptr;
};

// The object is staged, so the fish wakes with its position and settings already in place. A
// gravityScale of 0.1 lets it climb by kicking; 3 makes it drop quickly.
Jelly MakeJelly(test::CombatScene& s, float gravityScale, float rate, float minLocalY = -2) {
    GameObject* o = s.world().CreateStagedObject("Jelly");
    o->layer = test::kEnemyLayer;
    o->transform().SetPosition({10, 3});
    Jelly j;
    j.body = o->AddComponent<Rigidbody2D>();
    j.body->gravityScale = gravityScale;
    o->AddComponent<CircleCollider2D>()->isTrigger = true;
    j.fish = o->AddComponent<JellyFish>();
    j.fish->rate = rate;
    j.fish->minLocalY = minLocalY;
    s.world().Awaken(*o);
    return j;
}

float Height(const Jelly& j) { return j.fish->transform().position().y; }

TEST(JellyFishTest, HeldStillOnCreationAndFreeWithLimitsAroundItsStartFromTheFirstFrame) {
    test::CombatScene s;
    Jelly j = MakeJelly(s, 0.1f, 2);
    EXPECT_TRUE(j.body->isKinematic());
    s.Frame();
    EXPECT_FALSE(j.body->isKinematic());
    // It starts at height 3: the upper limit lies 5 above that, and minLocalY of -2 puts the lower
    // one at 1.
    EXPECT_FLOAT_EQ(j.fish->LimitUp(), 8);
    EXPECT_FLOAT_EQ(j.fish->LimitBottom(), 1);
}

// Gentle gravity: it kicks every two seconds and climbs, stops kicking at
// the top, sinks all the way down and kicks its way up again.
TEST(JellyFishTest, KicksAtItsRateUntilTheTopAndSinksToTheBottomBeforeKickingAgain) {
    test::CombatScene s;
    Jelly j = MakeJelly(s, 0.1f, 2);
    s.Frame();
    std::vector<float> kicks;  // seconds after the first frame
    bool above = false, wasBelow = false, sawTop = false, sawBottom = false;
    float lowest = 100, lastV = j.body->velocity().y;
    // 40 seconds at 60 frames each, time enough for a climb to the top and the sinking after it.
    for (int frame = 1; frame <= 60 * 40; ++frame) {
        s.Frame();
        float v = j.body->velocity().y, y = Height(j);
        // Gravity only lowers the velocity, so a rise of more than 0.5 within one frame has to be
        // a kick.
        bool kicked = v > lastV + 0.5f;
        lastV = v;
        if (kicked) kicks.push_back(frame / 60.0f);
        // The flag stays set from the top limit until the bottom limit is reached, and no kick may
        // come in between. It is cleared before the check below, so a kick in the very frame that
        // reaches the bottom is allowed.
        if (y >= j.fish->LimitUp()) above = sawTop = true;
        if (y <= j.fish->LimitBottom()) {
            above = false;
            sawBottom = wasBelow = true;
        }
        if (above) {
            EXPECT_FALSE(kicked) << "a kick on the way down from the top at " << frame / 60.0f;
        }
        lowest = std::min(lowest, y);
    }
    ASSERT_GE(kicks.size(), 2u);
    EXPECT_NEAR(kicks[0], 2, 0.05f);
    EXPECT_NEAR(kicks[1], 4, 0.05f);
    EXPECT_TRUE(sawTop);
    EXPECT_TRUE(sawBottom && wasBelow);
    EXPECT_GT(lowest, j.fish->LimitBottom() - 0.1f) << "at the bottom it kicks every frame";
}

TEST(JellyFishTest, BelowTheBottomItKicksEveryFrameUntilItIsAbove) {
    test::CombatScene s;
    // The bottom is at 3 - 1 = 2, and the regular kick is 10 seconds away, so a kick within the
    // 120 frames (2 seconds) can only come from the bottom limit.
    Jelly j = MakeJelly(s, 3, 10, -1);
    s.Frame();
    int frames = 0;
    while (Height(j) > j.fish->LimitBottom() && frames < 120) {
        s.Frame();
        ++frames;
    }
    ASSERT_LT(frames, 120) << "it sank to the bottom before its first regular kick";
    EXPECT_FLOAT_EQ(j.body->velocity().y, j.fish->force);
    for (int i = 0; i < 30 && Height(j) <= j.fish->LimitBottom(); ++i) {
        s.Frame();
        // The frame just run may have lifted it over the limit, where the velocity is no longer
        // reset to the force.
        if (Height(j) <= j.fish->LimitBottom()) {
            EXPECT_FLOAT_EQ(j.body->velocity().y, j.fish->force);
        }
    }
    EXPECT_GT(Height(j), j.fish->LimitBottom());
}

}  // namespace
}  // namespace dw
