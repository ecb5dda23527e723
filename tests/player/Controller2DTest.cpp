/*
 * Places a mover among solid boxes, calls Move by hand and reads the collision flags it leaves. A
 * table covers single moves against walls, slopes, floors and platforms that can be passed.
 * Separate tests cover what lasts between moves or depends on switches: the drop through a
 * platform, inverse gravity and physics handling. Distances are counted from the mover's
 * bottom-right corner at the origin, so the numbers in the cases are gaps to its sides.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Mathf.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "player/Controller2D.hpp"

namespace dw {
namespace {

constexpr int kGround = 8;

// A 1x1 mover whose bottom-right corner sits at the origin, and helpers that
// lay solid boxes around it.
struct MoverScene {
    World world;
    // Initialised from world, so it must stay declared after it.
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    Controller2D* mover = nullptr;

    // The mover covers x from -1 to 0 and y from 0 to 1. Its own layer is not in the mask, so its
    // rays cannot be blocked by its own box.
    MoverScene() {
        GameObject* o = world.CreateObject("mover");
        o->transform().SetPosition({-0.5f, 0.5f});
        o->layer = 6;
        o->AddComponent<BoxCollider2D>();
        mover = o->AddComponent<Controller2D>();
        mover->collisionMask = LayerBit(kGround);
        world.Frame(0.01f);  // Start: ray spacing and facing
    }

    // A solid box whose top edge runs through `through` at `degrees` of slope.
    GameObject* Surface(Vector2 through, float degrees, const char* tag = "Untagged") {
        // The box is 10 high, so its centre lies 5 below the top edge, measured at right angles to
        // the slope. At 30 degrees through the origin that gives (2.5, -4.33); at 0 degrees it is
        // straight down.
        GameObject* g = world.CreateObject("surface");
        float a = degrees * Mathf::Deg2Rad;
        g->transform().SetPosition({through.x + 5 * std::sin(a), through.y - 5 * std::cos(a)});
        g->transform().SetRotation(degrees);
        g->layer = kGround;
        g->tag = tag;
        g->AddComponent<BoxCollider2D>()->size = {40, 10};
        return g;
    }
    // The wall's left face is at x and it is as tall as the mover. For a wall on the mover's left
    // the right face counts: WallAt(-2.05) ends at -1.05, which is 0.05 from the mover's side.
    GameObject* WallAt(float x) {
        GameObject* w = world.CreateObject("wall");
        w->transform().SetPosition({x + 0.5f, 0.5f});
        w->layer = kGround;
        w->AddComponent<BoxCollider2D>();
        return w;
    }
};

struct MoveCase {
    const char* name;
    // Lays the obstacles once the mover has started; null leaves the scene empty.
    std::function<void(MoverScene&)> lay;
    Vector3 displacement;
    Vector2 input;
    // Expected flags. The rows fill them by position, so a change of order here has to be made in
    // kMoves too.
    bool right, left, below, above, climbing, descending;
    // Degrees without a sign: the surface laid at -30 is expected as 30. A slope too steep to
    // climb counts as a wall and leaves 0.
    float slopeAngle;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class Probe : public ::testing::TestWithParam<MoveCase> {};

TEST_P(Probe, FindsTheBlockedSidesAndTheSlope) {
    const MoveCase& c = GetParam();
    MoverScene s;
    if (c.lay) c.lay(s);
    s.mover->Move(c.displacement, c.input, false);
    const CollisionInfo& got = s.mover->collisions;
    EXPECT_EQ(got.right, c.right);
    EXPECT_EQ(got.left, c.left);
    EXPECT_EQ(got.below, c.below);
    EXPECT_EQ(got.above, c.above);
    EXPECT_EQ(got.climbingSlope, c.climbing);
    EXPECT_EQ(got.descendingSlope, c.descending);
    EXPECT_NEAR(got.slopeAngle, c.slopeAngle, 0.05f);
}

// The step is 0.1, so a wall 0.05 away blocks it and one 0.3 away does not, yet a wall 0.1 away is
// noticed even with no movement. Climbing ends between 80 and 81 degrees. In
// ThroughPlatformFromBelow the box spans y -8.95 to 1.05, so the mover starts inside it and still
// moves up freely. The last two rows differ only in the downward input.
const MoveCase kMoves[] = {
    {"OpenWater", nullptr, {0.1f, 0.1f, 0}, {}, false, false, false, false, false, false, 0},
    {"WallWithinTheStep", [](MoverScene& s) { s.WallAt(0.05f); }, {0.1f, 0, 0}, {}, true, false, false, false, false, false, 0},
    {"WallBeyondTheStep", [](MoverScene& s) { s.WallAt(0.3f); }, {0.1f, 0, 0}, {}, false, false, false, false, false, false, 0},
    {"StandingStillNextToAWall", [](MoverScene& s) { s.WallAt(0.1f); }, {0, 0, 0}, {}, true, false, false, false, false, false, 0},
    {"WallBehindWhenMovingLeft", [](MoverScene& s) { s.WallAt(-2.05f); }, {-0.1f, 0, 0}, {}, false, true, false, false, false, false, 0},
    {"Slope30", [](MoverScene& s) { s.Surface({0, 0}, 30); }, {0.1f, 0, 0}, {}, false, false, true, false, true, false, 30},
    {"Slope45", [](MoverScene& s) { s.Surface({0, 0}, 45); }, {0.1f, 0, 0}, {}, false, false, true, false, true, false, 45},
    {"Slope80IsClimbed", [](MoverScene& s) { s.Surface({0, 0}, 80); }, {0.1f, 0, 0}, {}, false, false, true, false, true, false, 80},
    {"Slope81BlocksLikeAWall", [](MoverScene& s) { s.Surface({0, 0}, 81); }, {0.1f, 0, 0}, {}, true, false, false, false, false, false, 0},
    {"FloorBelow", [](MoverScene& s) { s.Surface({0, -0.05f}, 0); }, {0, -0.1f, 0}, {}, false, false, true, false, false, false, 0},
    // A 10-high box whose top edge is at 11.05 has its bottom edge 0.05 above the mover.
    {"CeilingAbove", [](MoverScene& s) { s.Surface({0, 11.05f}, 0); }, {0, 0.1f, 0}, {}, false, false, false, true, false, false, 0},
    {"DescendingASlope", [](MoverScene& s) { s.Surface({-1, -0.01f}, -30); }, {0.1f, -0.1f, 0}, {}, false, false, true, false, false, true, 30},
    {"ThroughPlatformFromBelow", [](MoverScene& s) { s.Surface({0, 1.05f}, 0, "Through"); }, {0, 0.1f, 0}, {}, false, false, false, false, false, false, 0},
    {"ThroughPlatformFromAbove", [](MoverScene& s) { s.Surface({0, -0.05f}, 0, "Through"); }, {0, -0.1f, 0}, {}, false, false, true, false, false, false, 0},
    {"DroppingThroughAPlatform", [](MoverScene& s) { s.Surface({0, -0.05f}, 0, "Through"); }, {0, -0.1f, 0}, {0, -1}, false, false, false, false, false, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Mover, Probe, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Controller2DTest, DroppingThroughIgnoresPlatformsForAFifthOfASecond) {
    MoverScene s;
    s.Surface({0, -0.05f}, 0, "Through");
    s.mover->Move({0, -0.1f, 0}, {0, -1}, false);
    EXPECT_TRUE(s.mover->collisions.fallingThroughPlatform);
    // No downward input this time: the drop begun by the first move still holds.
    s.mover->Move({0, -0.1f, 0}, {}, false);
    EXPECT_FALSE(s.mover->collisions.below) << "still dropping through";
    // Frames totalling 0.25 s, a little past the 0.2 s for which platforms are ignored.
    for (int i = 0; i < 25; ++i) s.world.Frame(0.01f);
    EXPECT_FALSE(s.mover->collisions.fallingThroughPlatform);
    s.mover->Move({0, -0.1f, 0}, {}, false);
    EXPECT_TRUE(s.mover->collisions.below);
}

TEST(Controller2DTest, InverseGravitySwapsAboveAndBelowButNotTheHitObjects) {
    MoverScene s;
    GameObject* floor = s.Surface({0, -0.05f}, 0);
    s.mover->inverseGravity = true;
    s.mover->Move({0, -0.1f, 0}, {}, false);
    EXPECT_TRUE(s.mover->collisions.above);
    EXPECT_FALSE(s.mover->collisions.below);
    // The flags follow gravity but the object keeps its real side: the floor is reported as above
    // and is still found in hitBelowObj.
    EXPECT_EQ(s.mover->collisions.hitBelowObj.get(), floor);
}

TEST(Controller2DTest, StandingOnAPlatformCountsAsGroundAndWallsAreNearVertical) {
    MoverScene s;
    // Nothing lies under the mover here, so the ground flag can come only from the last argument.
    s.mover->Move({0.1f, 0, 0}, {}, true);
    EXPECT_TRUE(s.mover->collisions.below);
    s.WallAt(0.05f);
    s.mover->Move({0.1f, 0, 0}, {}, false);
    EXPECT_TRUE(s.mover->isWall);
    s.mover->HandlePhysic = false;
    s.mover->Move({0.1f, 0, 0}, {}, false);
    EXPECT_FALSE(s.mover->collisions.right) << "without physics handling only the descent and ground rays run";
}

// A ray after a blocking hit looks only as far as that hit: the nearer of
// two walls stops the move, whichever of the rays meets it.
TEST(Controller2DTest, TheNearerOfTwoWallsAtDifferentHeightsStopsTheMove) {
    // Both orders are tried, so neither the first nor the last ray to hit can pass by luck.
    for (bool lowNearer : {true, false}) {
        MoverScene s;
        // Takes the left and bottom edges and turns them into the centre that the transform needs.
        auto box = [&](float left, float bottom, Vector2 size) {
            GameObject* g = s.world.CreateObject("wall");
            g->transform().SetPosition({left + size.x / 2, bottom + size.y / 2});
            g->layer = kGround;
            g->AddComponent<BoxCollider2D>()->size = size;
            return g;
        };
        // The low wall reaches up to y 0.2 and the high one starts at 0.3, so no level ray can
        // meet both.
        GameObject* low = box(lowNearer ? 0.05f : 0.08f, -0.5f, {1, 0.7f});   // meets only the lowest ray
        GameObject* high = box(lowNearer ? 0.08f : 0.05f, 0.3f, {1, 1.2f});   // meets the others
        s.mover->Move({0.1f, 0, 0}, {}, false);
        SCOPED_TRACE(lowNearer ? "the low wall nearer" : "the high wall nearer");
        EXPECT_TRUE(s.mover->collisions.right);
        ASSERT_TRUE(s.mover->collisions.ClosestHit);
        EXPECT_EQ(&s.mover->collisions.ClosestHit.collider->gameObject(), lowNearer ? low : high);
        // The rays start a skin's width inside the mover, so a gap of 0.05 is measured as 0.05
        // plus that width.
        EXPECT_NEAR(s.mover->collisions.ClosestHit.distance, 0.05f + RaycastController::skinWidth, 1e-4f);
    }
}

}  // namespace
}  // namespace dw
