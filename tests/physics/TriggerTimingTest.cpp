#include <gtest/gtest.h>

#include "PhysicsScene.hpp"

namespace dw::test {
namespace {

// Moves its object to a scripted place in FixedUpdate, Update or LateUpdate of given frames.
class Script : public Behaviour {
public:
    enum Hook { Fixed, PerFrame, Late };
    struct Move {
        int frame;
        Hook hook;
        Vector2 to;
    };
    std::vector<Move> moves;

    void FixedUpdate() override { Run(Fixed); }
    void Update() override { Run(PerFrame); }
    void LateUpdate() override { Run(Late); }

private:
    void Run(Hook hook) {
        for (const Move& m : moves) {
            if (m.frame == world().time.frameCount() && m.hook == hook) transform().SetPosition(m.to);
        }
    }
};

struct Counts {
    int enter, stay, exit;
};

struct TimingCase {
    const char* name;
    std::vector<Script::Move> moves;  // of a bodiless trigger, over 6 frames
    Counts afterFrame[6];
};

class TriggerTimingTest : public testing::TestWithParam<TimingCase> {};

// The player is a resting dynamic body at the origin; the zone starts far off.
TEST_P(TriggerTimingTest, CountsFollowWhereTheTransformIsAtEachStep) {
    PhysicsScene scene;
    ContactLog* player = scene.Thing("Player", {0, 0}, Body::Dynamic, false, Shape::Box);
    ContactLog* zone = scene.Thing("Zone", {10, 0}, Body::None, true, Shape::Box);
    zone->gameObject().AddComponent<Script>()->moves = GetParam().moves;
    for (int frame = 0; frame < 6; ++frame) {
        scene.Step();
        const Counts& want = GetParam().afterFrame[frame];
        SCOPED_TRACE("after frame " + std::to_string(frame));
        for (ContactLog* side : {player, zone}) {
            EXPECT_EQ(side->enter, want.enter);
            EXPECT_EQ(side->stay, want.stay);
            EXPECT_EQ(side->exit, want.exit);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, TriggerTimingTest,
    testing::Values(
        // Moved in the fixed step itself: seen by that step's pass.
        TimingCase{"InFixedUpdate",
                   {{1, Script::Fixed, {0.5f, 0}}, {4, Script::Fixed, {10, 0}}},
                   {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 2, 1}, {1, 2, 1}}},
        // Moved between steps: seen by the next step.
        TimingCase{"InUpdate",
                   {{1, Script::PerFrame, {0.5f, 0}}, {3, Script::PerFrame, {10, 0}}},
                   {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 1, 1}}},
        // In and out again before any step looks: nothing at all.
        TimingCase{"InAndOutBetweenSteps",
                   {{1, Script::PerFrame, {0.5f, 0}}, {1, Script::Late, {10, 0}}},
                   {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}),
    [](const testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

TEST(TriggerStepsTest, EveryFixedStepOfALongFrameCounts) {
    PhysicsScene scene;
    ContactLog* zone = scene.Thing("Zone", {0, 0}, Body::Kinematic, true);
    scene.Thing("Player", {0.2f, 0}, Body::Dynamic, false);
    scene.world.Frame(0.1f);  // five fixed steps
    EXPECT_EQ(zone->enter, 1);
    EXPECT_EQ(zone->stay, 4);
}

TEST(TriggerStepsTest, AKinematicBodyMovedByItsVelocityEntersAndLeaves) {
    PhysicsScene scene;
    ContactLog* zone = scene.Thing("Zone", {1, 0}, Body::None, true, Shape::Box);
    ContactLog* rocket = scene.Thing("Rocket", {-1.05f, 0}, Body::Kinematic, true, Shape::Circle, 0.2f);
    rocket->GetComponent<Rigidbody2D>()->SetVelocity({10, 0});
    scene.Step(50);  // 0.2 units a step, from x = -1.05 to 8.95
    EXPECT_NEAR(rocket->transform().position().x, 8.95f, 1e-3f);
    // It touches the box while its centre is in [0.4, 1.6]: after steps 8 to 13.
    for (ContactLog* side : {zone, rocket}) {
        EXPECT_EQ(side->enter, 1);
        EXPECT_EQ(side->stay, 5);
        EXPECT_EQ(side->exit, 1);
    }
}

TEST(TriggerStepsTest, ASleepingBodyStillMeetsATriggerMovedOntoIt) {
    PhysicsScene scene({0, -10});
    GameObject* floor = scene.Object("Floor", {0, -0.5f});
    scene.AddBox(floor, {20, 1});
    ContactLog* crate = scene.Thing("Crate", {0, 0.5f}, Body::Dynamic, false, Shape::Box);
    ContactLog* mine = scene.Thing("Mine", {5, 0.5f}, Body::None, true);
    scene.Step(150);  // three seconds at rest: Box2D has put the crate to sleep
    mine->transform().SetPosition({0.3f, 0.5f});
    scene.Step();
    EXPECT_EQ(mine->enter, 1);
    EXPECT_EQ(crate->enter, 1);
}

TEST(TriggerStepsTest, ACollidersFieldFollowsItsParentMovedByCode) {
    // A field riding a camera: the parent is moved every frame, the trigger is its child.
    PhysicsScene scene;
    GameObject* camera = scene.Object("Camera", {-6, 0});
    GameObject* field = scene.Object("LaserField", {0, 0}, camera);
    field->transform().SetLocalPosition({0, 0, 0});
    scene.AddBox(field, {1, 4}, true);
    auto* fieldLog = field->AddComponent<ContactLog>();
    scene.Thing("Player", {0, 0}, Body::Dynamic, false);
    int frame = 0;
    for (; frame < 100 && fieldLog->enter == 0; ++frame) {
        camera->transform().Translate({0.1f, 0, 0});
        scene.Step();
    }
    EXPECT_EQ(fieldLog->enter, 1);
    EXPECT_NEAR(camera->transform().position().x, -1.0f, 0.11f);  // field edge reaches the player's edge at x = -1
}

}  // namespace
}  // namespace dw::test
