/*
 * Runs laser fields through a simulated combat scene and checks when their traps warn, fire and
 * hurt. MakeField builds and wakes a field, a test starts it with Working, moves the clock with
 * Until or Seconds, and counts traps with Warned and Live. The expected moments follow one
 * schedule: first warning at 1 s, its bolt at 2 s, and a repeat every 1.3 s. Ending the field is
 * checked both through Stop and through trigger areas.
 */
#include <gtest/gtest.h>

#include <set>

#include "enemies/LaserController.hpp"
#include "enemies/LaserControllerTrigger.hpp"
#include "enemies/LaserTrap.hpp"
#include "engine/render/LightningBolt.hpp"
#include "support/CombatScene.hpp"

namespace dw {
namespace {

// A laser field built as the field template builds it: a controller whose
// direct children are traps, each with two emitters, a warning effect on
// each, a bolt between them and a damaging box that is off until it fires.
struct Field {
    LaserController* controller = nullptr;
    std::vector<LaserTrap*> traps;
};

// Wires every reference while the tree is still staged, then wakes it once from the root, so the
// components find their fields filled in.
Field MakeField(test::CombatScene& s, int traps, int maxLightning, Vector2 at = {20, 0}) {
    World& w = s.world();
    Field f;
    GameObject* root = w.CreateStagedObject("Field");
    root->transform().SetPosition(at);
    f.controller = root->AddComponent<LaserController>();
    f.controller->maxLightning = maxLightning;
    f.controller->warningSound = s.tone;
    f.controller->laserSound = s.tone;
    for (int i = 0; i < traps; ++i) {
        GameObject* trap = w.CreateStagedObject("Trap " + std::to_string(i), root);
        trap->layer = test::kEnemyLayer;
        // Traps stack 3 units apart from local y -3 up: 0, 1 and 2 sit at -3, 0 and 3. A one-trap
        // field therefore has its beam 3 units below the root.
        trap->transform().SetLocalPosition({0, -3.0f + 3.0f * static_cast<float>(i)});
        auto* laser = trap->AddComponent<LaserTrap>();
        auto* bolt = trap->AddComponent<LightningBolt>();
        auto* box = trap->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = {10, 0.4f};
        trap->AddComponent<GiveDamage>()->Damage = 20;
        GameObject* p1 = w.CreateStagedObject("Emitter 1", trap);
        GameObject* p2 = w.CreateStagedObject("Emitter 2", trap);
        laser->point1 = &p1->transform();
        laser->point2 = &p2->transform();
        laser->warningFX1 = w.CreateStagedObject("Warning 1", p1);
        laser->warningFX2 = w.CreateStagedObject("Warning 2", p2);
        bolt->startPoint = &p1->transform();
        bolt->endPoint = &p2->transform();
        f.controller->trapGroup.emplace_back(laser);
        f.controller->Traps.emplace_back(trap);
        f.traps.push_back(laser);
    }
    w.Awaken(*root);
    s.Frame();
    return f;
}

// Runs frames until this much scaled game time has passed since the start.
void Until(test::CombatScene& s, double t) {
    while (s.world().time.time() < t - 1e-9) s.Frame();
}

int Warned(const Field& f) {
    int n = 0;
    for (LaserTrap* t : f.traps) n += t->IsWarning();
    return n;
}

// Asks for the enabled box too, so a bolt that shows but cannot hurt is not counted.
int Live(const Field& f) {
    int n = 0;
    for (LaserTrap* t : f.traps) n += t->IsLive() && t->GetComponent<BoxCollider2D>()->enabled();
    return n;
}

struct PickCase {
    const char* name;
    int traps;
    int maxLightning;
    int least, most;  // traps fired in one cycle
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class LaserPicks : public ::testing::TestWithParam<PickCase> {};

TEST_P(LaserPicks, EachCycleFiresAFreshRandomHandfulOfDistinctTraps) {
    const PickCase& c = GetParam();
    test::CombatScene s;
    Field f = MakeField(s, c.traps, c.maxLightning);
    const double start = s.world().time.time();
    f.controller->Working();
    std::set<int> counts;
    bool repeated = false;
    std::set<const LaserTrap*> last;
    for (int cycle = 0; cycle < 30; ++cycle) {
        // Samples 0.05 s into each warning. A cycle is 1 s of warning plus 0.3 s of bolt, so the
        // samples fall at 1.05, 2.35, 3.65 s and so on after the start.
        Until(s, start + 1 + 1.3 * cycle + 0.05);
        const auto& picked = f.controller->Picked();
        std::set<const LaserTrap*> now;
        for (const Ref<LaserTrap>& t : picked) now.insert(t.get());
        EXPECT_EQ(now.size(), picked.size()) << "no trap twice in one pick";
        EXPECT_EQ(Warned(f), static_cast<int>(picked.size()));
        for (const LaserTrap* t : now) repeated |= last.count(t) > 0;
        last = now;
        counts.insert(static_cast<int>(picked.size()));
        // Effects() is a running total, so the first cycle gives the plainest numbers: with 2
        // traps picked it is 2 at the warning and 4 once the bolts fire.
        if (cycle == 0) {
            EXPECT_EQ(s.Effects(), picked.size()) << "one warning sound per trap";
            Until(s, start + 2.05);
            EXPECT_EQ(s.Effects(), 2 * picked.size()) << "and one laser sound per trap";
        }
    }
    // std::set is sorted, so its ends are the smallest and largest pick, and both must have turned
    // up within the 30 cycles.
    EXPECT_EQ(*counts.begin(), c.least);
    EXPECT_EQ(*counts.rbegin(), c.most);
    if (c.traps > 1) {
        EXPECT_TRUE(repeated) << "a trap may fire again in the next cycle";
    }
}

// A pick runs from 1 to the smaller of maxLightning and the trap count.
const PickCase kPicks[] = {
    {"OneToMaxLightning", 3, 2, 1, 2},
    {"NeverMoreThanThereAreTraps", 2, 5, 1, 2},
    {"OneAtATime", 3, 1, 1, 1},
    {"NoTrapsPicksNothingAndStillCycles", 0, 2, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(LaserController, LaserPicks, ::testing::ValuesIn(kPicks),
                         [](const auto& info) { return std::string(info.param.name); });

class LaserTiming : public ::testing::TestWithParam<float> {};

// Warning one second after the start, the bolt a second later for 0.3 s,
// the next warning as it goes out: all in scaled game time.
TEST_P(LaserTiming, WarnsThenFiresInScaledTime) {
    test::CombatScene s;
    Field f = MakeField(s, 1, 1);
    // Until counts scaled time, so at 0.5 it runs twice as many frames. At 2 a frame advances the
    // clock by 1/30 s, still inside the 0.05 s margins below.
    s.world().time.timeScale = GetParam();
    const double start = s.world().time.time();
    f.controller->Working();
    struct Moment {
        double at;
        int warned, live;
    };
    // Samples lie 0.05 s either side of each change: warning at 1, bolt at 2, bolt out and next
    // warning at 2.3. The last one falls in the second bolt, due at 3.3.
    for (Moment m : {Moment{0.95, 0, 0}, Moment{1.05, 1, 0}, Moment{1.95, 1, 0}, Moment{2.05, 0, 1}, Moment{2.25, 0, 1},
                     Moment{2.35, 1, 0}, Moment{3.35, 0, 1}}) {
        Until(s, start + m.at);
        EXPECT_EQ(Warned(f), m.warned) << "at " << m.at;
        EXPECT_EQ(Live(f), m.live) << "at " << m.at;
    }
}

INSTANTIATE_TEST_SUITE_P(LaserController, LaserTiming, ::testing::Values(1.0f, 0.5f, 2.0f), [](const auto& info) {
    return "TimeScale" + std::to_string(static_cast<int>(info.param * 10));
});

TEST(LaserFieldTest, AWarnedTrapIsSafeToCrossAndALiveOneHurts) {
    test::CombatScene s;
    // The single trap sits 3 below the root at y 3, so the beam crosses the origin, where the
    // submarine waits.
    Field f = MakeField(s, 1, 1, {0, 3});
    s.player->transform().SetPosition({0, 0});
    f.controller->Working();
    s.Seconds(1.5f);
    ASSERT_EQ(Warned(f), 1);
    EXPECT_FLOAT_EQ(s.player->currentHealth, 100);
    s.Seconds(0.6f);
    ASSERT_EQ(Live(f), 1);
    EXPECT_FLOAT_EQ(s.player->currentHealth, 80);
}

TEST(LaserFieldTest, StartsOnceAndEndsForGood) {
    test::CombatScene s;
    Field f = MakeField(s, 3, 3);
    GameObject& trap0 = f.traps[0]->gameObject();
    EXPECT_FALSE(trap0.activeSelf()) << "hidden until the field starts";
    const double start = s.world().time.time();
    f.controller->Working();
    EXPECT_TRUE(trap0.activeSelf());
    Until(s, start + 1.5);
    // A restarted schedule would not warn before 2.5 s, so bolts at 2.1 s show that the first one
    // is still running.
    f.controller->Working();  // a second start trigger
    Until(s, start + 2.1);
    ASSERT_EQ(Live(f), 3) << "the second start changed nothing";
    f.controller->Stop();
    EXPECT_EQ(Live(f), 0) << "live bolts go out at once";
    // At 7.1 s a field still cycling would be in its fifth warning, 6.2 to 7.2 s, so a sum of zero
    // rules that out.
    s.Seconds(5);
    EXPECT_EQ(Warned(f) + Live(f), 0) << "no more cycles";
    f.controller->Working();
    s.Seconds(3);
    EXPECT_EQ(Warned(f) + Live(f), 0) << "cannot start again";
    EXPECT_TRUE(trap0.activeSelf());
}

TEST(LaserFieldTest, AnEndDuringAWarningLeavesTheWarningShowing) {
    test::CombatScene s;
    Field f = MakeField(s, 2, 2);
    f.controller->Working();
    s.Seconds(1.5f);
    const int warned = Warned(f);
    ASSERT_GT(warned, 0);
    f.controller->Stop();
    // This ends at 3.5 s, when a running field would show its second bolt, 3.3 to 3.6 s.
    s.Seconds(2);
    EXPECT_EQ(Warned(f), warned);
    EXPECT_EQ(Live(f), 0);
}

TEST(LaserFieldTest, WhileWorkingTheFieldRidesWithTheCamera) {
    test::CombatScene s;
    Field f = MakeField(s, 1, 1, {20, 1.5f});
    Transform& field = f.controller->transform();
    s.scene.camera->transform().SetPosition({4, 2, -10});
    s.Frame();
    EXPECT_FLOAT_EQ(field.position().x, 20) << "stays where the level put it";
    f.controller->Working();
    s.scene.camera->transform().SetPosition({7, 2, -10});
    s.Frame();
    EXPECT_FLOAT_EQ(field.position().x, 7);
    EXPECT_FLOAT_EQ(field.position().y, 1.5f);
    f.controller->Stop();
    s.scene.camera->transform().SetPosition({9, 2, -10});
    s.Frame();
    EXPECT_FLOAT_EQ(field.position().x, 9) << "and still after it ends";
}

TEST(LaserFieldTest, EmittersRestWideSlideInAfterAMomentAndSlideOutAgain) {
    test::CombatScene s;
    Field f = MakeField(s, 1, 1);
    LaserTrap& trap = *f.traps[0];
    trap.offsetPlayer = 3;
    Transform& p1 = *trap.point1;
    Transform& p2 = *trap.point2;
    f.controller->Working();
    EXPECT_FLOAT_EQ(p1.localPosition().x, -10) << "MoveIn places them at +-10 whatever the offset";
    EXPECT_FLOAT_EQ(p2.localPosition().x, 10);
    s.Frame(3);
    EXPECT_FLOAT_EQ(p1.localPosition().x, -6) << "back at rest until Work starts the slide";
    EXPECT_FLOAT_EQ(p2.localPosition().x, 6);
    s.Seconds(3);
    // The slide nears 3 without landing on it: 3 * exp(-2.9) is about 0.165, which puts p1 near
    // -3.165, far enough from -3 for the 0.05 tolerance to tell the two apart.
    EXPECT_NEAR(p1.localPosition().x, -3 - 3 * std::exp(-2.9f), 0.05f)
        << "each step covers speedMoveIn x t of the rest";
    EXPECT_NEAR(p2.localPosition().x, 3 + 3 * std::exp(-2.9f), 0.05f);
    f.controller->Stop();
    s.Seconds(6);
    EXPECT_NEAR(p1.localPosition().x, -6, 0.05f);
    EXPECT_NEAR(p2.localPosition().x, 6, 0.05f);
}

TEST(LaserFieldTest, OnlyTheSubmarineTripsTheStartAndEndAreas) {
    test::CombatScene s;
    Field f = MakeField(s, 1, 1);
    GameObject* start = s.Box("Start", {3, 0}, {1, 10}, 0);
    // type is left at its default, which has to be the starting kind, since the submarine's entry
    // here must start the field.
    auto* startTrigger = start->AddComponent<LaserControllerTrigger>();
    startTrigger->LaserContrl = f.controller;
    GameObject* end = s.Box("End", {6, 0}, {1, 10}, 0);
    auto* endTrigger = end->AddComponent<LaserControllerTrigger>();
    endTrigger->type = LaserControllerTrigger::Type::End;
    endTrigger->LaserContrl = f.controller;

    GameObject* rocket = s.world().Instantiate(*s.rocketTemplate, Vector3{3, 0}, 0);
    rocket->GetComponent<Rocket>()->Init(Vector2::right(), 0, false, nullptr, false);
    s.Frame(3);
    EXPECT_FALSE(f.controller->IsWorking()) << "a rocket passing does nothing";
    s.player->transform().SetPosition({3, 0});
    s.Frame(3);
    EXPECT_TRUE(f.controller->IsWorking());
    s.Seconds(1.1f);
    EXPECT_EQ(Warned(f), 1);
    // The bolt is due 2 s after the start, so entering the end area now stops the field
    // mid-warning.
    s.player->transform().SetPosition({6, 0});
    s.Seconds(3);
    EXPECT_EQ(Live(f), 0);
    EXPECT_EQ(Warned(f), 1) << "the end came during a warning";
}

}  // namespace
}  // namespace dw
