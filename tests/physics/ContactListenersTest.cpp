#include <gtest/gtest.h>

#include "PhysicsScene.hpp"

namespace dw::test {
namespace {

// Only behaviours whose class defines a contact call are called, and pairs
// that nobody on either side hears make no events at all; these check that
// every behaviour that does listen still hears its contacts.

// Hears only the stays, nothing else.
class StayCounter : public Behaviour {
public:
    int stays = 0;
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
};

// A silent trigger zone of radius 1 at the origin and a kinematic body
// crossing it from the left at 5 units per second, 0.1 units a step.
struct Crossing {
    PhysicsScene scene;
    GameObject* zone = scene.Object("Zone", {0, 0});
    GameObject* boat = scene.Object("Boat", {-3, 0});
    Crossing() {
        scene.AddCircle(zone, 1, true);
        scene.AddBody(boat, Body::Kinematic)->SetVelocity({5, 0});
    }
};

TEST(ContactListenersTest, ABodysObjectHearsTheTriggersOfItsSilentChildren) {
    Crossing c;
    GameObject* hull = c.scene.Object("Hull", {-3, 0}, c.boat);
    c.scene.AddBox(hull, {0.5f, 0.5f});
    auto* log = c.boat->AddComponent<ContactLog>();
    c.scene.Step(100);
    EXPECT_EQ(log->enter, 1);
    EXPECT_EQ(log->stay, 24) << "2.5 units of overlap";
    EXPECT_EQ(log->exit, 1);
    EXPECT_EQ(log->others, std::vector<std::string>{"Zone"});
}

TEST(ContactListenersTest, AListenerAddedDuringASilentOverlapHearsItStayAndEnd) {
    Crossing c;
    c.scene.AddCircle(c.boat, 0.25f);
    c.scene.Step(30);  // well inside the zone by now, and nobody has heard a thing
    auto* log = c.zone->AddComponent<ContactLog>();
    auto* stays = c.boat->AddComponent<StayCounter>();
    c.scene.Step(1);
    EXPECT_EQ(log->enter, 0) << "the overlap began before anyone listened";
    EXPECT_EQ(log->stay, 1);
    EXPECT_EQ(stays->stays, 1);
    stays->SetEnabled(false);
    c.scene.Step(100);
    EXPECT_EQ(log->exit, 1);
    EXPECT_EQ(stays->stays, 1) << "disabled, it hears nothing more";
}

// A listener added while the silent pair is apart: the pair is found again
// and heard from its start, or never when the crossing is over.
struct LateListener {
    const char* name;
    int silentSteps;  // steps of the crossing before the listener comes
    int enter, exit;
};
void PrintTo(const LateListener& c, std::ostream* os) { *os << c.name; }

class LateListenerTest : public ::testing::TestWithParam<LateListener> {};

TEST_P(LateListenerTest, HearsTheCrossingFromWhereItJoins) {
    const LateListener& c = GetParam();
    Crossing x;
    x.scene.AddCircle(x.boat, 0.25f);
    x.scene.Step(c.silentSteps);
    auto* log = x.zone->AddComponent<ContactLog>();
    x.scene.Step(100);
    EXPECT_EQ(log->enter, c.enter);
    EXPECT_EQ(log->exit, c.exit);
}

INSTANTIATE_TEST_SUITE_P(Crossing, LateListenerTest,
                         ::testing::Values(LateListener{"BeforeTheOverlap", 10, 1, 1},
                                           LateListener{"JustBeforeTheOverlap", 16, 1, 1},
                                           LateListener{"AfterTheCrossing", 60, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw::test
