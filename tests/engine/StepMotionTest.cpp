/*
 * Checks that objects moved in fixed steps are drawn smoothly at a frame rate that does not match
 * the steps. Scene holds a ship with a Mover and a lamp as its child, and turns on the world's
 * step tracking. The tests run frames, then make a StepMotion::Shown, which puts drawn poses in
 * the transforms while it lives and gives the stepped ones back when it ends. Positions read
 * before, during and after that scope are compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/World.hpp"

namespace dw {
namespace {

// Shorter than the 0.02 s step, so some frames run no step at all and drawing has to fill the gap.
constexpr float kFrame = 1.0f / 60;
constexpr float kStepsPerSecond = 50;  // the default fixed step of 0.02 s

// Moves its object in every fixed step (and in every frame when asked).
class Mover : public Behaviour {
public:
    std::function<void(Transform&)> eachStep;
    std::function<void(Transform&)> eachFrame;
    void FixedUpdate() override {
        if (eachStep) eachStep(transform());
    }
    void Update() override {
        if (eachFrame) eachFrame(transform());
    }
};

// Brings an angle into -180..180: 200 becomes -160. Used on a difference, it makes 359 and -1
// count as the same direction.
float Wrapped(float degrees) { return std::remainder(degrees, 360.0f); }

// The world comes first because the other members are made by it.
struct Scene {
    World world;
    GameObject* ship = world.CreateObject("ship");
    GameObject* lamp = world.CreateObject("lamp", ship);
    Mover* mover = ship->AddComponent<Mover>();

    Scene() {
        lamp->transform().SetLocalPosition({0.5f, 0});
        world.stepMotion().Watch();  // as a renderer would
    }
};

TEST(StepMotionTest, ASteppedObjectIsDrawnOnAStraightLineThroughTimeOneStepBehind) {
    Scene s;
    // One unit and 40 degrees a step, the turn kept inside -180..180 as game code often does.
    s.mover->eachStep = [](Transform& t) {
        t.SetLocalPosition(t.localPosition() + Vector3{1, 0});
        // The fifth step goes from 160 to -160. The drawn turn must take the short way, 40 degrees
        // through 180, and not swing back through 0.
        t.SetLocalRotation(Wrapped(t.localRotation() + 40));
    };
    for (int frame = 1; frame <= 30; ++frame) {
        s.world.Frame(kFrame);
        if (s.world.time.fixedTime() < 0.02) continue;  // nothing to blend from before the first step
        double steps = s.world.time.time() * kStepsPerSecond;  // whole and partial steps so far
        Transform& ship = s.ship->transform();
        Vector3 logical = ship.position();
        // Saved before drawing, to show afterwards that swapping poses in and out left no trace in
        // the change counters.
        std::uint32_t version = ship.version();
        std::uint64_t epoch = s.world.transformEpoch();
        {
            StepMotion::Shown drawn(s.world.stepMotion(), s.world.time.fixedStepFraction());
            // After frame 2 the time is 0.0333 s, or 1.667 steps. One step has run, so the ship is
            // at 1 and is drawn two thirds of the way there, at 0.667.
            EXPECT_NEAR(ship.position().x, steps - 1, 1e-3) << "frame " << frame;
            EXPECT_NEAR(Wrapped(ship.rotation() - static_cast<float>((steps - 1) * 40)), 0, 0.05f) << "frame " << frame;
            // A child rides along with its drawn parent.
            Vector3 lampOffset = s.lamp->transform().position() - ship.position();
            EXPECT_NEAR(lampOffset.magnitude(), 0.5f, 1e-4f);
        }
        // Gameplay sees the stepped pose, unchanged and unannounced.
        EXPECT_EQ(ship.position(), logical);
        // Code that compares versions to notice movement must not take drawing for a move.
        EXPECT_EQ(ship.version(), version);
        EXPECT_EQ(s.world.transformEpoch(), epoch);
    }
}

TEST(StepMotionTest, UpdateKnowsWhereTheFrameWillDrawAnObjectRidingASteppedParent) {
    Scene s;
    // The scale doubles the lamp's offset in the world, so a prediction that ignored the parent's
    // scale would miss.
    s.ship->transform().SetLocalScale({2, 2, 1});
    s.mover->eachStep = [](Transform& t) { t.Translate({0.3f, 0.1f}); };
    for (int frame = 0; frame < 12; ++frame) {
        s.world.Frame(kFrame);
        // Asked before Shown exists, while the transforms still hold the stepped pose; inside its
        // scope the comparison would prove nothing.
        Vector3 ahead = s.world.stepMotion().DrawnPosition(s.lamp->transform(), s.world.time.fixedStepFraction());
        StepMotion::Shown drawn(s.world.stepMotion(), s.world.time.fixedStepFraction());
        Vector3 at = s.lamp->transform().position();
        EXPECT_NEAR(ahead.x, at.x, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(ahead.y, at.y, 1e-4f) << "frame " << frame;
    }
}

// Three objects that must not be blended: one that leaps too far in a step, one moved in Update,
// and one set to the place it already has. The comparisons are exact, since no blending should
// touch the values.
TEST(StepMotionTest, JumpsFrameMovesAndStillObjectsAreDrawnWhereTheyAre) {
    Scene s;
    GameObject* walker = s.world.CreateObject("walker");
    walker->AddComponent<Mover>()->eachFrame = [](Transform& t) { t.Translate({0.1f, 0}); };
    GameObject* still = s.world.CreateObject("still");
    still->AddComponent<Mover>()->eachStep = [](Transform& t) { t.SetLocalPosition(t.localPosition()); };
    // One unit over the limit, so the move counts as a jump and not as motion to smooth out.
    s.mover->eachStep = [](Transform& t) { t.Translate({StepMotion::kJumpDistance + 1, 0}); };
    for (int frame = 0; frame < 7; ++frame) {
        s.world.Frame(kFrame);
        Vector3 jumper = s.ship->transform().position(), walked = walker->transform().position();
        StepMotion::Shown drawn(s.world.stepMotion(), s.world.time.fixedStepFraction());
        EXPECT_EQ(s.ship->transform().position(), jumper);
        EXPECT_EQ(walker->transform().position(), walked);
        EXPECT_EQ(still->transform().position(), Vector3{});
    }
}

TEST(StepMotionTest, AnObjectRemovedOrReparentedAfterItsStepIsDrawnSafely) {
    Scene s;
    GameObject* other = s.world.CreateObject("other");
    other->AddComponent<Mover>()->eachStep = [](Transform& t) { t.Translate({0.5f, 0}); };
    s.mover->eachStep = [](Transform& t) { t.Translate({0.5f, 0}); };
    s.world.Frame(kFrame);
    s.world.Frame(kFrame);
    // One step has run in the two frames, and it moved the ship and the other object. The lamp
    // rides with its parent and is not counted.
    ASSERT_EQ(s.world.stepMotion().moving(), 2u);
    s.world.Destroy(s.ship);
    other->transform().SetParent(&s.world.CreateObject("holder")->transform());
    s.world.Frame(0);  // no step: the removal happens, the records stay from the last step
    // Neither record may be used now: the ship is gone, and the other's old pose was relative to a
    // different parent.
    EXPECT_EQ(s.world.stepMotion().moving(), 0u);
    Vector3 at = other->transform().position();
    // Fraction 0 would draw a tracked object at the start of its last step, farthest from where it
    // is, so a record still in use would show clearly.
    StepMotion::Shown drawn(s.world.stepMotion(), 0);
    EXPECT_EQ(other->transform().position(), at);
}

}  // namespace
}  // namespace dw
