#include <gtest/gtest.h>

#include "PhysicsScene.hpp"

namespace dw::test {
namespace {

enum class Act { DestroySelf, DestroyOther, DeactivateSelf, DeactivateOther, DisableOwnCollider };

struct SafetyCase {
    const char* name;
    Act act;
    bool solid;  // a solid landing instead of a trigger overlap
};

class CallbackSafetyTest : public testing::TestWithParam<SafetyCase> {};

void Perform(Act act, ContactLog& self, Collider2D& other) {
    World& w = self.world();
    switch (act) {
        case Act::DestroySelf: w.Destroy(&self.gameObject()); break;
        case Act::DestroyOther: w.Destroy(&other.gameObject()); break;
        case Act::DeactivateSelf: self.gameObject().SetActive(false); break;
        case Act::DeactivateOther: other.gameObject().SetActive(false); break;
        case Act::DisableOwnCollider: self.GetComponent<Collider2D>()->SetEnabled(false); break;
    }
}

// The hazard acts on its first contact with the player; nothing may reach a
// side that is gone, and the player hears nothing more of the pair.
TEST_P(CallbackSafetyTest, ACallbackMayEndEitherSide) {
    const SafetyCase& c = GetParam();
    PhysicsScene scene({0, -10});
    GameObject* floor = scene.Object("Hazard", {0, -1});
    scene.AddBox(floor, {10, 1}, !c.solid);
    // Either object may be gone by the end: count into tallies that outlive them.
    Tally hazard, hazardSecond, player, playerSecond;
    auto* first = floor->AddComponent<ContactLog>();
    first->outside = &hazard;
    first->onEnter = [act = c.act](ContactLog& self, Collider2D& other) { Perform(act, self, other); };
    floor->AddComponent<ContactLog>()->outside = &hazardSecond;
    ContactLog* sub = scene.Thing("Player", {0, 0.2f}, Body::Dynamic, false, Shape::Box);
    sub->outside = &player;
    sub->gameObject().AddComponent<ContactLog>()->outside = &playerSecond;

    scene.Step(30);

    EXPECT_EQ(c.solid ? hazard.collisionEnter : hazard.enter, 1);
    EXPECT_EQ(hazard.total(), 1);
    // The acting side ended the event: later behaviours and the partner hear nothing.
    EXPECT_EQ(hazardSecond.total(), 0);
    EXPECT_EQ(player.total(), 0);
    EXPECT_EQ(playerSecond.total(), 0);
}

INSTANTIATE_TEST_SUITE_P(Acts, CallbackSafetyTest,
                         testing::Values(SafetyCase{"TriggerDestroysItself", Act::DestroySelf, false},
                                         SafetyCase{"TriggerDestroysThePlayer", Act::DestroyOther, false},
                                         SafetyCase{"TriggerDeactivatesItself", Act::DeactivateSelf, false},
                                         SafetyCase{"TriggerDeactivatesThePlayer", Act::DeactivateOther, false},
                                         SafetyCase{"TriggerDisablesItsCollider", Act::DisableOwnCollider, false},
                                         SafetyCase{"FloorDestroysThePlayer", Act::DestroyOther, true},
                                         SafetyCase{"FloorDeactivatesItself", Act::DeactivateSelf, true},
                                         SafetyCase{"FloorDeactivatesThePlayer", Act::DeactivateOther, true}),
                         [](const testing::TestParamInfo<SafetyCase>& info) { return std::string(info.param.name); });

TEST(CallbackSafetyTest, ADeactivatedSideDropsItsPairsSilentlyAndComesBackFresh) {
    PhysicsScene scene;
    ContactLog* zone = scene.Thing("Zone", {0, 0}, Body::None, true);
    ContactLog* player = scene.Thing("Player", {0.5f, 0}, Body::Dynamic, false);
    scene.Step(2);
    zone->gameObject().SetActive(false);
    scene.Step(2);
    EXPECT_EQ(player->exit, 0);
    EXPECT_EQ(zone->exit, 0);
    EXPECT_EQ(player->stay, 1);
    zone->gameObject().SetActive(true);
    scene.Step();
    EXPECT_EQ(player->enter, 2);
    EXPECT_EQ(zone->enter, 2);
}

TEST(CallbackSafetyTest, ObjectsMarkedForRemovalAreSilentForTheRestOfTheirFrame) {
    PhysicsScene scene;
    ContactLog* zone = scene.Thing("Zone", {0, 0}, Body::None, true);
    ContactLog* player = scene.Thing("Player", {0.5f, 0}, Body::Dynamic, false);
    scene.world.Destroy(&zone->gameObject());
    scene.world.Frame(0.06f);  // three fixed steps before the removal at the frame's end
    EXPECT_EQ(player->total(), 0);
    EXPECT_EQ(scene.physics.colliderCount(), 1u);
}

TEST(CallbackSafetyTest, CollidersMadeAndRemovedInCallbacksNeverInheritAPair) {
    // Removed colliders' slots are reused; a new collider must start with a fresh enter.
    PhysicsScene scene;
    ContactLog* player = scene.Thing("Player", {0, 0}, Body::Dynamic, false, Shape::Box, 4);
    std::vector<ContactLog*> spawned;
    for (int i = 0; i < 8; ++i) {
        ContactLog* coin = scene.Thing("Coin", {-1.5f + 0.4f * i, 0}, Body::None, true);
        coin->onEnter = [&scene, &spawned](ContactLog& self, Collider2D&) {
            scene.world.Destroy(&self.gameObject());
            spawned.push_back(scene.Thing("Spawned", self.transform().position(), Body::None, true));
        };
    }
    scene.Step(3);
    EXPECT_EQ(player->enter, 8 + 8);  // each coin, then its replacement one step later
    EXPECT_EQ(player->stay, 8);       // the replacements' second step
    for (ContactLog* s : spawned) scene.world.Destroy(&s->gameObject());
    scene.Step(2);
    for (int i = 0; i < 8; ++i) scene.Thing("Late", {-1.5f + 0.4f * i, 0}, Body::None, true);
    scene.Step();
    EXPECT_EQ(player->enter, 8 + 8 + 8);
    EXPECT_EQ(player->stay, 8);
    EXPECT_EQ(player->exit, 0);
}

}  // namespace
}  // namespace dw::test
