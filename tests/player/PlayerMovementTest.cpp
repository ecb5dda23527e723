/*
 * Steers a submarine through an endless level and checks where it and the scrolling camera end up:
 * at the screen's edges, against a wall, inside a speed zone and after a win. Each Moving test
 * gets its own scene from the fixture, arranges objects and input around Play, then steps time and
 * compares positions relative to the camera or the world. The last test needs no scene and runs
 * the velocity smoothing alone.
 */
#include <gtest/gtest.h>

#include "engine/core/Mathf.hpp"
#include "engine/data/Project.hpp"
#include "engine/physics/Collider2D.hpp"
#include "player/SpeedZone.hpp"
#include "support/PlayScene.hpp"

namespace dw {
namespace {

// The camera's view is 10 units high (orthographic size 5) and 17.8 wide,
// so the screen spans y -5..5 and x -8.9..8.9 around the camera.
struct Moving : ::testing::Test {
    test::PlayScene scene{GAMETYPE::ENDLESS};
    // The extra frame lets the started state take effect before a test steers or measures.
    void Play() {
        scene.game->StartGame();
        scene.Frame();
    }
};

TEST_F(Moving, WithoutInputTheSubmarineKeepsPaceWithTheCamera) {
    Play();
    // Gives the smoothed velocity time to settle at 3.5, so the offset taken next is a steady one.
    scene.Seconds(2);
    EXPECT_NEAR(scene.player->velocity.x, 3.5f, 1e-3f);
    float onScreen = scene.PlayerX() - scene.CameraX();
    scene.Seconds(3);
    EXPECT_NEAR(scene.PlayerX() - scene.CameraX(), onScreen, 1e-3f) << "it holds its place on screen";
}

TEST_F(Moving, NothingMovesBeforeThePlayStarts) {
    scene.Seconds(1);
    EXPECT_FLOAT_EQ(scene.CameraX(), 0);
    EXPECT_NEAR(scene.PlayerX(), 0, 1e-4f);
    EXPECT_NEAR(scene.player->velocity.x, 3.5f, 0.01f) << "velocity is formed all the same";
}

TEST_F(Moving, FallingBehindTheLeftEdgeEndsThePlay) {
    Play();
    scene.Steer(-1, 0);
    scene.Seconds(9);
    EXPECT_FALSE(scene.player->isDead) << "still on screen";
    scene.Seconds(3);  // 1 unit a second slower than the camera: 8.9 + 0.5 + 1 units behind after 10.4 s
    EXPECT_TRUE(scene.player->isDead);
    EXPECT_EQ(scene.game->session.state, GameState::GameOver);
    float stoppedAt = scene.CameraX();
    scene.Seconds(1);
    EXPECT_FLOAT_EQ(scene.CameraX(), stoppedAt) << "a dead submarine stops the camera";
}

TEST_F(Moving, TopAndBottomEdgesHoldTheSubmarineIn) {
    Play();
    scene.Steer(0, 1);
    scene.Seconds(8);
    EXPECT_LE(scene.PlayerY(), 5 - 0.3f + 0.01f);
    EXPECT_GT(scene.PlayerY(), 4.5f);
    scene.Steer(0, -1);
    // Longer than the climb because the way is twice as long, from edge to edge: about 9.4 units
    // instead of 4.7.
    scene.Seconds(12);
    EXPECT_GE(scene.PlayerY(), -5 + 0.3f - 0.01f);
    EXPECT_LT(scene.PlayerY(), -4.5f);
}

TEST_F(Moving, PushingPastTheFollowLinePullsTheCameraAlong) {
    Play();
    scene.Steer(2, 0);  // both input sources fully right
    scene.Seconds(6);
    float line = scene.CameraX() + 0.2f * 17.78f;  // 70 % of the width is 20 % right of the centre
    EXPECT_GT(scene.player->extraFollowX, 0);
    EXPECT_NEAR(scene.PlayerX(), line, 0.3f);
    EXPECT_GT(scene.CameraX(), 3.5f * 6 + 1) << "the camera went faster than the scroll";
}

TEST_F(Moving, AWallAheadStopsTheSubmarineWhileTheCameraScrolls) {
    GameObject* wall = scene.world.CreateObject("wall");
    wall->layer = test::kGroundLayer;
    wall->transform().SetPosition({3, 0});
    // The near face is at 3 - 0.5 = 2.5, and a height of 20 covers the whole view, so there is no
    // way round.
    wall->AddComponent<BoxCollider2D>()->size = {1, 20};
    Play();
    scene.Seconds(2);
    EXPECT_TRUE(scene.player->GetComponent<Controller2D>()->collisions.right);
    EXPECT_LT(scene.PlayerX(), 2.5f);
    EXPECT_GT(scene.CameraX(), 6.5f);
}

TEST_F(Moving, ASpeedZoneTurnedUpPushesTheSubmarineUp) {
    GameObject* zone = scene.world.CreateObject("zone");
    zone->layer = 3;  // "Trigger" in the content's layer list; set here by number
    zone->transform().SetPosition({2, 0});
    // The zone pushes along its own x axis, so a quarter turn makes the push (0, 2).
    zone->transform().SetRotation(90);
    auto* area = zone->AddComponent<BoxCollider2D>();
    area->isTrigger = true;
    area->size = {3, 3};
    zone->AddComponent<SpeedZone>();
    Project project;
    project.layers = {"Default", "TransparentFX", "IgnoreRaycast", "Trigger"};
    scene.world.project = &project;
    Play();
    // At 3.5 a second the submarine is at most 2.45 along, still inside the zone, which spans x
    // 0.5 to 3.5.
    scene.Seconds(0.7f);
    EXPECT_NEAR(scene.player->speedZoneExtra.y, 2, 1e-4f);
    EXPECT_NEAR(scene.player->speedZoneExtra.x, 0, 1e-4f);
    EXPECT_GT(scene.PlayerY(), 0.5f);
    // The project is a local while the scene belongs to the fixture and outlives it, so the
    // pointer must be cleared before this function returns.
    scene.world.project = nullptr;
}

TEST_F(Moving, AfterWinningTheSubmarineCruisesOffWithItsCollidersOff) {
    Play();
    // Held upwards on purpose: after the win the input must be ignored, which the zero vertical
    // velocity shows.
    scene.Steer(0, 1);
    scene.game->Victory();
    scene.Seconds(2);
    EXPECT_TRUE(scene.player->isFinish);
    EXPECT_NEAR(scene.player->velocity.x, 3.5f + 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(scene.player->velocity.y, 0);
    EXPECT_FALSE(scene.player->GetComponent<BoxCollider2D>()->enabled());
}

TEST(SmoothingTest, ConstantPushBuildsUpThroughTheSmoothing) {
    // Horizontal push of 2 added after a 0.1 s spring toward 3.5, at 60 frames a second.
    float v = 0, state = 0;
    // The 2 is fed back into the next step, so the result is far above 3.5 + 2. It settles where
    // the spring takes off 2 per step, about 13 above the target.
    for (int i = 0; i < 600; ++i) v = Mathf::SmoothDamp(v, 3.5f, state, 0.1f, 1.0f / 60) + 2;
    EXPECT_NEAR(v, 16.5f, 0.3f);
}

}  // namespace
}  // namespace dw
