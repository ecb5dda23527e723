/*
 * Checks which pairs of colliders report contacts, and to whom. The matrix test overlaps two
 * objects for every listed combination of body type and trigger flag and compares the counts on
 * both sides. The delivery tests then cover which behaviours hear a contact, how child colliders
 * report through their body, how a pair ends and how ignored layers silence it. Trigger counts and
 * collision counts are kept apart in ContactLog, so a pair reported as the wrong kind fails as
 * well.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.hpp"
#include "engine/data/Project.hpp"

namespace dw::test {
namespace {

// One object of a pair. Body::None is a collider without any rigidbody, which is not the same as
// Body::Static.
struct Side {
    Body body;
    bool trigger;
};

struct PairCase {
    Side a, b;
    bool triggers;    // both sides hear enter once, then stay every step
    bool collisions;  // both sides hear OnCollisionEnter2D once
};

// Builds the test name from both sides, joined by "_vs_". Test names must be unique within the
// suite, so listing the same two sides twice in the same order would clash.
std::string CaseName(const testing::TestParamInfo<PairCase>& info) {
    auto side = [](Side s) { return std::string(Name(s.body)) + (s.trigger ? "Trigger" : "Solid"); };
    return side(info.param.a) + "_vs_" + side(info.param.b);
}

class ContactMatrixTest : public testing::TestWithParam<PairCase> {};

// Two overlapping unit circles, no gravity, three fixed steps.
TEST_P(ContactMatrixTest, ReportsExactlyThePairsThatHaveATriggerAndABody) {
    const PairCase& c = GetParam();
    PhysicsScene scene;
    ContactLog* a = scene.Thing("A", {0, 0}, c.a.body, c.a.trigger);
    // The centres are 0.5 apart, so the circles overlap from the first step and no movement is
    // needed to start the contact.
    ContactLog* b = scene.Thing("B", {0.5f, 0}, c.b.body, c.b.trigger);
    scene.Step(3);
    for (ContactLog* side : {a, b}) {
        SCOPED_TRACE(side->gameObject().name);
        EXPECT_EQ(side->enter, c.triggers ? 1 : 0);
        // The first step gives the enter and the two after it one stay each; a step never gives
        // both for the same pair.
        EXPECT_EQ(side->stay, c.triggers ? 2 : 0);
        EXPECT_EQ(side->exit, 0);
        // Stays at one even when the solid circles are pushed apart over the following steps.
        EXPECT_EQ(side->collisionEnter, c.collisions ? 1 : 0);
    }
}

constexpr Side kTrigger{Body::None, true}, kSolid{Body::None, false};
// Has a body, unlike kTrigger. That alone decides the result against kSolid: this one reports,
// kTrigger does not.
constexpr Side kStaticTrigger{Body::Static, true};
constexpr Side kKinematicTrigger{Body::Kinematic, true}, kKinematicSolid{Body::Kinematic, false};
constexpr Side kDynamicTrigger{Body::Dynamic, true}, kDynamicSolid{Body::Dynamic, false};

INSTANTIATE_TEST_SUITE_P(Pairs, ContactMatrixTest,
                         testing::Values(
                             // A trigger with a body of any type on either side reports.
                             PairCase{kTrigger, kDynamicSolid, true, false},
                             PairCase{kTrigger, kKinematicSolid, true, false},
                             PairCase{kTrigger, kKinematicTrigger, true, false},
                             PairCase{kStaticTrigger, kSolid, true, false},
                             PairCase{kKinematicTrigger, kKinematicTrigger, true, false},
                             PairCase{kDynamicTrigger, kSolid, true, false},
                             PairCase{kDynamicTrigger, kDynamicTrigger, true, false},
                             // Without a body on either side, nothing reports.
                             PairCase{kTrigger, kSolid, false, false},
                             PairCase{kTrigger, kTrigger, false, false},
                             // Solid pairs are Box2D's: only with a dynamic body.
                             PairCase{kSolid, kDynamicSolid, false, true},
                             PairCase{kKinematicSolid, kDynamicSolid, false, true},
                             PairCase{kDynamicSolid, kDynamicSolid, false, true},
                             PairCase{kKinematicSolid, kSolid, false, false},
                             PairCase{kKinematicSolid, kKinematicSolid, false, false}),
                         CaseName);

TEST(ContactDeliveryTest, EveryRunningBehaviourOfBothSidesHearsTheContact) {
    PhysicsScene scene;
    ContactLog* zone = scene.Thing("Zone", {0, 0}, Body::None, true, Shape::Box, 2);
    ContactLog* second = zone->gameObject().AddComponent<ContactLog>();
    ContactLog* disabled = zone->gameObject().AddComponent<ContactLog>();
    // Disabled before the first step, so it must miss even the enter that its two siblings hear.
    disabled->SetEnabled(false);
    ContactLog* player = scene.Thing("Player", {0.5f, 0}, Body::Dynamic, false, Shape::Box);
    scene.Step();
    EXPECT_EQ(zone->enter, 1);
    EXPECT_EQ(second->enter, 1);
    EXPECT_EQ(disabled->enter, 0);
    ASSERT_EQ(player->enter, 1);
    EXPECT_EQ(player->others, std::vector<std::string>{"Zone"});
    EXPECT_EQ(zone->others, std::vector<std::string>{"Player"});
}

TEST(ContactDeliveryTest, ChildCollidersOfABodyReportToTheChildAndTheBodyButNeverToEachOther) {
    PhysicsScene scene;
    GameObject* sub = scene.Object("Sub", {0, 0});
    scene.AddBody(sub, Body::Dynamic);
    scene.AddBox(sub, {1, 1});
    auto* subLog = sub->AddComponent<ContactLog>();
    // This box spans x 0.1 to 1.1 and overlaps the sub's own box, which ends at 0.5. Both belong
    // to the same body, so that overlap must stay silent.
    GameObject* dash = scene.Object("DashTrigger", {0.6f, 0}, sub);
    scene.AddBox(dash, {1, 1}, true);
    auto* dashLog = dash->AddComponent<ContactLog>();
    // The coin reaches left to 0.9, so it touches the dash trigger but not the sub's own box.
    // Anything the sub hears of it must therefore come through the child.
    ContactLog* coin = scene.Thing("Coin", {1.4f, 0}, Body::None, true);
    scene.Step(2);
    EXPECT_EQ(dashLog->others, std::vector<std::string>{"Coin"});
    EXPECT_EQ(subLog->others, std::vector<std::string>{"Coin"});  // heard through its child
    // The coin is told of the collider it touched, not of the body that owns it.
    EXPECT_EQ(coin->others, std::vector<std::string>{"DashTrigger"});
    // Two steps give one enter and one stay, yet the coin is listed once above, so the names are
    // not added again on a stay.
    EXPECT_EQ(dashLog->stay, 1);
}

TEST(ContactDeliveryTest, PairsLeaveWithExitOnBothSides) {
    PhysicsScene scene;
    ContactLog* zone = scene.Thing("Zone", {0, 0}, Body::None, true);
    ContactLog* mover = scene.Thing("Mover", {0.5f, 0}, Body::Kinematic, true);
    // One step for the enter and one for the stay.
    scene.Step(2);
    // Moves the circles 3 units apart, far beyond touching. The next step reports the exit and the
    // one after it must add nothing.
    mover->transform().SetPosition({3, 0});
    scene.Step(2);
    for (ContactLog* side : {zone, mover}) {
        EXPECT_EQ(side->enter, 1);
        EXPECT_EQ(side->stay, 1);
        EXPECT_EQ(side->exit, 1);
    }
}

TEST(ContactDeliveryTest, IgnoredLayerPairsNeverTouch) {
    Project project;
    project.layers = {"Default", "Player", "Enemy"};
    // The numbers are positions in the layers list: 1 is Player and 2 is Enemy.
    project.SetLayersCollide(1, 2, false);
    PhysicsScene scene({0, -10});
    PhysicsWorld::Install(scene.world, project);
    ContactLog* zone = scene.Thing("Zone", {0, 0}, Body::None, true);
    // The zone and the floor share the ignored layer, so the one player tests both kinds of
    // contact: a trigger it starts inside and a solid it starts resting on. Layers are assigned
    // before the first step, so no contact can form under the default layer.
    zone->gameObject().layer = 2;
    GameObject* floor = scene.Object("Floor", {0, -1});
    floor->layer = 2;
    scene.AddBox(floor, {10, 1});
    ContactLog* player = scene.Thing("Player", {0, 0}, Body::Dynamic, false, Shape::Box);
    player->gameObject().layer = 1;
    scene.Step(50);
    EXPECT_EQ(player->total(), 0);
    EXPECT_EQ(zone->total(), 0);
    // One second of free fall is about 5 units. A floor that held would keep the player at about
    // 0, since its top is at -0.5 and the player's half height is 0.5.
    EXPECT_LT(player->transform().position().y, -2.0f);  // fell through the floor it ignores
}

}  // namespace
}  // namespace dw::test
