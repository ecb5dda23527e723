/*
 * Sets mines off in a simulated scene and checks who is hurt, by how much, and how mines set off
 * each other. The fixture places live mines and HitLog targets; a blast test runs a frame,
 * triggers the mine by TakeDamage, touch or rocket, then reads logs, effects and sounds. The
 * blinking light and the range ring are checked as well.
 */
#include <gtest/gtest.h>

#include "enemies/Miner.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "support/CombatScene.hpp"

namespace dw {

// A target that writes down every hit it takes.
class HitLog : public Behaviour, public ICanTakeDamage {
public:
    std::vector<int> hits;
    void TakeDamage(int damage, Vector2, GameObject*) override { hits.push_back(damage); }
};

namespace {

struct Mines : ::testing::Test {
    // Must stay the first member: blast is initialised from it, and members are built in
    // declaration order.
    test::CombatScene s;
    GameObject* blast = s.world().CreateStagedObject("Blast");  // the explosion effect template
    Sprite on = Sprite::Load("mine_1.svg");
    Sprite off = Sprite::Load("mine_0.svg");

    Miner* Place(std::string name, Vector2 at, float radius = 5, int damage = 100) {
        World& w = s.world();
        GameObject* o = w.CreateStagedObject(std::move(name));
        o->layer = test::kEnemyLayer;
        o->transform().SetPosition(at);
        auto* circle = o->AddComponent<CircleCollider2D>();
        circle->isTrigger = true;
        // The mine's body, which the submarine and rockets meet; mine->radius is the separate
        // reach of the blast.
        circle->radius = 0.4f;
        auto* mine = o->AddComponent<Miner>();
        mine->radius = radius;
        mine->damageFromCenter = damage;
        // Mines sit on the enemy layer themselves, so including it lets one mine set off another.
        mine->targetLayer = LayerBit(test::kPlayerLayer) | LayerBit(test::kEnemyLayer);
        mine->ExplosionFX = blast;
        mine->soundDestroy = s.tone;
        GameObject* light = w.CreateStagedObject("Light", o);
        mine->sprite = light->AddComponent<SpriteRenderer>();
        mine->sprite->sprite = off;
        mine->imageOn = on;
        mine->imageOff = off;
        GameObject* ring = w.CreateStagedObject("Ring", o);
        mine->circle100px = &ring->transform();
        w.Awaken(*o);
        return mine;
    }
    HitLog* Target(Vector2 at, float radius = 0.1f, int layer = test::kEnemyLayer) {
        GameObject* o = s.world().CreateObject("Target");
        o->layer = layer;
        o->transform().SetPosition(at);
        o->AddComponent<CircleCollider2D>()->radius = radius;
        return o->AddComponent<HitLog>();
    }
};

struct FalloffCase {
    const char* name;
    float radius;
    float contact;  // units from the mine's centre to the target's nearest point
    int damage;
};
void PrintTo(const FalloffCase& c, std::ostream* os) { *os << c.name; }

struct Falloff : Mines, ::testing::WithParamInterface<FalloffCase> {};

TEST_P(Falloff, TheBlastWeakensWithDistanceToAFifthAtTheEdge) {
    const FalloffCase& c = GetParam();
    s.player->transform().SetPosition({-30, 0});
    Miner* mine = Place("Mine", {0, 0}, c.radius);
    // Shifted by the target's own radius so that its near edge lies at c.contact: a contact of 2.5
    // puts the centre at 2.6.
    HitLog* target = Target({c.contact + 0.1f, 0});
    s.Frame();
    mine->TakeDamage(1, {}, nullptr);
    // No frame has run since TakeDamage, so the blast must do its work inside that call.
    ASSERT_EQ(target->hits.size(), 1u);
    EXPECT_EQ(target->hits[0], c.damage);
}

// Damage falls in proportion to distance over reach, but not below a fifth: 1 of 5 units leaves
// 80, while 4.5 would leave 10 and is raised to 20. With a reach of zero or less there is no such
// ratio, and a touching target takes it all.
const FalloffCase kFalloffs[] = {
    {"FullAtTheCentre", 5, 0, 100},    {"OneUnitOutTakes80", 5, 1, 80},
    {"HalfwayTakesHalf", 5, 2.5f, 50}, {"From80PercentOutAFifth", 5, 4.5f, 20},
    {"AtTheEdgeAFifth", 5, 4.95f, 20}, {"NoReachHurtsWhatTouchesAtFull", 0, 0, 100},
    {"ANegativeReachToo", -2, 0, 100},
};
INSTANTIATE_TEST_SUITE_P(Miner, Falloff, ::testing::ValuesIn(kFalloffs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Mines, ABlastReachesOnlyItsTargetLayers) {
    s.player->transform().SetPosition({-30, 0});
    Miner* mine = Place("Mine", {0, 0});
    HitLog* outside = Target({1, 0}, 0.1f, test::kPickupLayer);
    // On a target layer, but its near edge is at 5.9, past the reach of 5.
    HitLog* far = Target({6, 0});
    s.Frame();
    mine->TakeDamage(1, {}, nullptr);
    EXPECT_TRUE(outside->hits.empty());
    EXPECT_TRUE(far->hits.empty());
}

TEST_F(Mines, MinesInReachGoOffInAChainEachOnce) {
    s.player->transform().SetPosition({-30, 0});
    // A and B reach each other; B reaches C; C is out of A's reach.
    Miner* a = Place("A", {0, 0}, 3);
    Miner* b = Place("B", {2.5f, 0}, 3);
    Miner* c = Place("C", {5, 0}, 3);
    // About 1.6 units from both A and B but 3.9 from C, so C's reach of 3 misses it.
    HitLog* between = Target({1.25f, 1});
    s.Frame();
    a->TakeDamage(1, {}, nullptr);
    for (Miner* m : {a, b, c}) {
        EXPECT_TRUE(m->Exploded()) << m->gameObject().name;
        EXPECT_FALSE(m->gameObject().activeSelf());
    }
    std::vector<float> at;
    for (GameObject* o : s.world().roots()) {
        // The staged template carries the same name as its copies and must be skipped.
        if (o->name == "Blast" && !o->staged()) at.push_back(o->transform().position().x);
    }
    EXPECT_EQ(at, (std::vector<float>{0, 2.5f, 5})) << "one explosion per mine, in the order the blast reached them";
    EXPECT_EQ(s.Effects(), 3u);
    EXPECT_EQ(between->hits.size(), 2u) << "hit by the blasts of A and B";
}

TEST_F(Mines, AHarmlessMineStillExplodes) {
    s.player->transform().SetPosition({-30, 0});
    Miner* mine = Place("Mine", {0, 0});
    mine->canMakeDamage = false;
    HitLog* target = Target({1, 0});
    s.Frame();
    mine->TakeDamage(1, {}, nullptr);
    EXPECT_TRUE(target->hits.empty());
    EXPECT_FALSE(mine->gameObject().activeSelf());
    EXPECT_EQ(s.Count("Blast"), 1);
    EXPECT_EQ(s.Effects(), 1u);
}

TEST_F(Mines, TheSubmarineSetsItOffByTouchAndARocketByShootingIt) {
    Miner* touched = Place("Touched", {3, 0}, 2, 50);
    // 5 units from Touched, whose blast reaches 2, so the rocket has to be what sets this one off.
    Miner* shot = Place("Shot", {0, 4}, 1);
    s.Frame();
    s.player->transform().SetPosition({2.5f, 0});
    s.Frame(2);
    EXPECT_TRUE(touched->Exploded());
    EXPECT_LT(s.player->currentHealth, 100) << "the blast hurts the submarine that touched it";

    GameObject* rocket = s.world().Instantiate(*s.rocketTemplate, Vector3{-2, 4}, 0);
    rocket->GetComponent<Rocket>()->Init(Vector2::right(), 1, false, nullptr, false);
    s.Seconds(1);
    EXPECT_TRUE(shot->Exploded());
    EXPECT_FALSE(rocket->activeSelf());
}

TEST_F(Mines, OtherLayersTouchingItDoNothing) {
    Miner* mine = Place("Mine", {0, 3});
    s.Frame();
    GameObject* drifting = s.Box("Drift", {0, 3}, {1, 1}, test::kPickupLayer);
    drifting->AddComponent<Rigidbody2D>()->gravityScale = 0;
    s.Frame(3);
    EXPECT_FALSE(mine->Exploded());
}

TEST_F(Mines, TheLightComesOnForDelayOffOfEveryCycle) {
    s.player->transform().SetPosition({-30, 0});
    Miner* mine = Place("Mine", {0, 0});
    std::vector<int> onFrames;
    // 180 frames are three one-second cycles, each lit from about 0.8 s to its end: the first lit
    // frame is near 48 and about 36 are lit in all.
    for (int frame = 0; frame < 180; ++frame) {
        s.Frame();
        if (mine->IsImageOn()) onFrames.push_back(frame);
        EXPECT_EQ(mine->sprite->sprite, mine->IsImageOn() ? on : off);
    }
    ASSERT_FALSE(onFrames.empty());
    EXPECT_NEAR(onFrames.front() / 60.0, 0.8, 0.05) << "the first flash";
    EXPECT_NEAR(onFrames.size() / 60.0, 3 * 0.2, 0.06) << "on 0.2 s of every second";
}

TEST_F(Mines, AMineThatDoesNotBlinkKeepsItsSprite) {
    Miner* mine = Place("Mine", {0, 3});
    mine->blinking = false;
    // Starts on the lit sprite, so any blinking during the three seconds would have to switch it
    // off.
    mine->sprite->sprite = on;
    s.Seconds(3);
    EXPECT_EQ(mine->sprite->sprite, on);
}

TEST_F(Mines, TheRingIsSizedToTheTrigger) {
    Miner* mine = Place("Mine", {0, 3});
    s.Frame();
    // Twice the trigger radius of 0.4, that is its diameter, and unrelated to the blast reach of
    // 5.
    EXPECT_EQ(mine->circle100px->localScale(), Vector3(0.8f, 0.8f, 0.8f));
}

}  // namespace
}  // namespace dw
