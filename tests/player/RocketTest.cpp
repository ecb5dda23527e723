/*
 * Launches copies of a rocket template and checks their flight, facing, homing, hits and return to
 * the launcher. Launch makes the copy and calls Init, Target builds something that can be
 * destroyed, and the tests then run time and compare positions with speed times seconds. Changes
 * to the template must come before Launch, since they reach a rocket by being copied. The
 * submarine at the origin matters even when it is not the target, because a rocket is switched off
 * 7 units away from it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/ObstacleDamage.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "support/CombatScene.hpp"

namespace dw {
namespace {

// Copies the fixture's rocket template at `at` and launches it the way the launchers do.
Rocket* Launch(test::CombatScene& s, Vector2 at, Vector2 direction, bool radar, bool goBack = false,
               GameObject* launcher = nullptr, float acc = 1) {
    // Always copied unrotated: the direction goes in through Init and shows as a rotation from the
    // first frame on.
    GameObject* o = s.world().Instantiate(*s.rocketTemplate, at, 0);
    auto* rocket = o->GetComponent<Rocket>();
    rocket->Init(direction, acc, goBack, launcher, radar);
    return rocket;
}

// A killable obstacle: a contract holder that shows whether it was hit.
GameObject* Target(test::CombatScene& s, Vector2 at, int layer) {
    GameObject* o = s.Box("Target", at, {1, 1}, layer);
    auto* obstacle = o->AddComponent<ObstacleDamage>();
    // Its being switched off is the sign of a hit. Dealing no damage keeps the obstacle from
    // affecting anything else.
    obstacle->canBeKill = true;
    obstacle->dealDamage = 0;
    return o;
}

Vector2 At(const Rocket* r) { return r->transform().position(); }

// The play is not started in these tests, so the submarine stays at the origin.

TEST(RocketFlight, APlayerShotFliesRightUntilSevenUnitsFromTheSubmarine) {
    test::CombatScene s;
    Rocket* r = Launch(s, {0.6f, 0}, Vector2::right(), false, false, &s.player->gameObject());
    EXPECT_FLOAT_EQ(r->speed, 6.5f);
    // After 0.9 s the rocket is at 0.6 + 5.85 = 6.45, inside the limit of 7; 0.2 s later it would
    // be at 7.75 and must be off.
    s.Seconds(0.9f);
    EXPECT_TRUE(r->gameObject().activeSelf());
    EXPECT_NEAR(At(r).x, 0.6f + 6.5f * 0.9f, 0.15f);
    EXPECT_NEAR(At(r).y, 0, 1e-4f);
    s.Seconds(0.2f);
    EXPECT_FALSE(r->gameObject().activeSelf()) << "switched off, not deleted";
    EXPECT_GT(At(r).x, 7);
}

TEST(RocketFlight, WithoutASubmarineItFliesOnWithoutMeasuring) {
    // A bare world in place of the combat scene, so there is no submarine to measure the distance
    // from.
    World world;
    PhysicsWorld::Of(world);
    GameObject* templ = world.CreateStagedObject("Rocket");
    auto* made = templ->AddComponent<Rocket>();
    made->speed = 5;
    auto* r = world.Instantiate(*templ, Vector3{0, 0}, 0)->GetComponent<Rocket>();
    r->Init(Vector2::right(), 1, false, nullptr, false);
    // 180 frames are 3 s, or 19.5 units at 6.5, far beyond the 7 at which a rocket near a
    // submarine is switched off.
    for (int i = 0; i < 180; ++i) world.Frame(1.0f / 60);
    EXPECT_TRUE(r->gameObject().activeSelf());
    EXPECT_NEAR(At(r).x, 6.5f * 3, 0.2f);
}

struct FacingCase {
    const char* name;
    Rocket::Type type;
    Vector2 direction;
    // With 1 the template's speed of 5 becomes 6.5; with 0 it stays 5.
    float acc;
    float rotation;  // degrees after the first frame
    float speed;     // after Init, from a template speed of 5
};
void PrintTo(const FacingCase& c, std::ostream* os) { *os << c.name; }

class Facing : public ::testing::TestWithParam<FacingCase> {};

TEST_P(Facing, IsSetOnTheFirstFrameAndTheRocketFliesThatWay) {
    const FacingCase& c = GetParam();
    test::CombatScene s;
    // Set on the template before Launch, so the copy already has its type when Init runs.
    s.rocketTemplate->GetComponent<Rocket>()->typeBullet = c.type;
    Rocket* r = Launch(s, {0, 0}, c.direction, false, false, nullptr, c.acc);
    EXPECT_FLOAT_EQ(r->speed, c.speed);
    s.Frame();
    EXPECT_NEAR(r->transform().rotation(), c.rotation, 1e-3f);
    Vector2 from = At(r);
    s.Seconds(0.5f);
    Vector2 moved = At(r) - from;
    // Turns the expected facing into a path. At -45 degrees and speed 6.5, half a second moves the
    // rocket about 2.3 right and 2.3 down. The direction {1, -1} is longer than 1 but must not
    // make it faster.
    float a = c.rotation * 3.14159265f / 180;
    EXPECT_NEAR(moved.x, std::cos(a) * c.speed * 0.5f, 0.1f);
    EXPECT_NEAR(moved.y, std::sin(a) * c.speed * 0.5f, 0.1f);
}

const FacingCase kFacings[] = {
    {"TrackLaunchedLeftFacesLeft", Rocket::Type::Track, Vector2::left(), 1, 180, 6.5f},
    {"TrackLaunchedUpFacesUp", Rocket::Type::Track, Vector2::up(), 1, 90, 6.5f},
    {"TrackLaunchedAslantFacesThatWay", Rocket::Type::Track, {1, -1}, 1, -45, 6.5f},
    {"NormalLaunchedLeftStillFliesRight", Rocket::Type::Normal, Vector2::left(), 1, 0, 6.5f},
    {"NoAccelerationKeepsTheTemplateSpeed", Rocket::Type::Track, Vector2::right(), 0, 0, 5},
};
INSTANTIATE_TEST_SUITE_P(Rocket, Facing, ::testing::ValuesIn(kFacings),
                         [](const auto& info) { return std::string(info.param.name); });

struct TargetCase {
    const char* name;
    Vector2 targetAt;
    int layer;
    // Decides the first two rows: the target's box spans y 1.3 to 2.3, so a rocket flying along y
    // 0 passes below it unless it homes.
    bool radar;
    bool hit;
};
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class Targets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(Targets, OnlyItsLayersAreFoundAndHit) {
    const TargetCase& c = GetParam();
    test::CombatScene s;
    GameObject* target = Target(s, c.targetAt, c.layer);
    Rocket* r = Launch(s, {0, 0}, Vector2::right(), c.radar);
    s.Seconds(1);  // 6.5 units: short of the distance at which it would switch off anyway
    EXPECT_EQ(target->activeSelf(), !c.hit) << "a killable obstacle is destroyed by the hit";
    EXPECT_EQ(r->gameObject().activeSelf(), !c.hit) << "a rocket that hits is switched off";
    EXPECT_EQ(s.Count("Explosion"), c.hit ? 1 : 0);
    if (c.hit) {
        for (GameObject* o : s.world().roots()) {
            // Skips the staged template, which shares the name with the one copy that the hit
            // produced.
            if (o->name != "Explosion" || o->staged()) continue;
            EXPECT_NEAR(o->transform().position().x, c.targetAt.x, 1e-4f) << "shown at what was hit";
            EXPECT_NEAR(o->transform().position().y, c.targetAt.y, 1e-4f);
        }
    }
}

const TargetCase kTargets[] = {
    {"RadarHomesOntoATargetBesideItsPath", {4, 1.8f}, test::kEnemyLayer, true, true},
    {"WithoutRadarItPassesATargetBesideItsPath", {4, 1.8f}, test::kEnemyLayer, false, false},
    {"WithoutRadarItHitsWhatIsInItsWay", {4, 0}, test::kObstacleLayer, false, true},
    {"ATargetOffItsLayersIsNeitherFoundNorHit", {4, 0}, 0, true, false},
    {"NorIsTheSubmarine", {4, 0}, test::kPlayerLayer, true, false},
};
INSTANTIATE_TEST_SUITE_P(Rocket, Targets, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts the "Dead" notifications that reach its object.
struct DeadEar : Behaviour {
    int heard = 0;
    // Registers the method under the name by which the notification looks for it; without this the
    // ear would hear nothing.
    static void Reflect(TypeBuilder<DeadEar>& t) { t.Method("Dead", &DeadEar::Dead); }
    void Dead() { ++heard; }
};

TEST(RocketTargets, ALayerContactWithoutAContractOnlySendsDeadUpward) {
    test::CombatScene s;
    // A bare box on a layer that rockets hit, but with no script to take the damage.
    s.Box("Rock", {3, 0}, {1, 1}, test::kEnemyLayer);
    Rocket* r = Launch(s, {0, 0}, Vector2::right(), false);
    auto* ear = r->gameObject().AddComponent<DeadEar>();
    s.Seconds(1);
    // One notification for the whole pass, though the rocket needs about 0.15 s and so several
    // steps to cross the box.
    EXPECT_EQ(ear->heard, 1);
    EXPECT_TRUE(r->gameObject().activeSelf()) << "it flies on";
    EXPECT_GT(At(r).x, 5);
    EXPECT_EQ(s.Count("Explosion"), 0);
}

TEST(RocketHoming, EndsWhenCloseAndTheRocketKeepsItsLastFacing) {
    test::CombatScene s;
    s.Box("Buoy", {0.5f, 0.5f}, {0.2f, 0.2f}, test::kEnemyLayer);  // no contract: touching it only sends "Dead"
    Rocket* r = Launch(s, {0, 0}, Vector2::right(), true);
    s.Frame(2);
    EXPECT_TRUE(r->isDetect);
    EXPECT_TRUE(r->stopChasingTarget) << "0.7 units off, under the stop distance of 1";
    float facing = r->transform().rotation();
    // The buoy lies at 45 degrees from the launch point, so a facing above 30 shows that the
    // rocket turned before homing ended.
    EXPECT_GT(facing, 30);
    Vector2 from = At(r);
    s.Seconds(0.5f);
    EXPECT_FLOAT_EQ(r->transform().rotation(), facing);
    Vector2 moved = At(r) - from;
    // Compares the direction really flown with the facing, so a rocket that kept its rotation but
    // drifted sideways would fail.
    EXPECT_NEAR(std::atan2(moved.y, moved.x) * 180 / 3.14159265f, facing, 0.5f) << "straight along it";
}

TEST(RocketHoming, ADeletedTargetEndsIt) {
    test::CombatScene s;
    // Lies at about 27 degrees and 5.6 units away. Six frames cover only 0.65 units, so homing is
    // still going on when the target is deleted.
    GameObject* target = Target(s, {5, 2.5f}, test::kEnemyLayer);
    Rocket* r = Launch(s, {0, 0}, Vector2::right(), true);
    s.Frame(6);
    ASSERT_TRUE(r->isDetect);
    float facing = r->transform().rotation();
    EXPECT_GT(facing, 20) << "turned toward the target";
    s.world().Destroy(target);
    // Gives the deletion a frame to take effect before the free flight is timed.
    s.Frame();
    s.Seconds(0.5f);
    EXPECT_NEAR(r->transform().rotation(), facing, 1.5f);
    EXPECT_TRUE(r->gameObject().activeSelf());
}

// What becomes of the launcher shortly before the rocket is due to turn back.
enum class Launcher { Stays, Deleted, SwitchedOff };

struct ReturnCase {
    const char* name;
    Launcher launcher;
    bool radar;
    bool returns;
};
void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

class Return : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(Return, ComesBackAfterOnePointTwoFiveSecondsOnlyToALiveLauncher) {
    const ReturnCase& c = GetParam();
    test::CombatScene s;
    // 3 times 1.3 is 3.9. At 1.2 s the rocket is 4.68 units out at height 2, about 5.1 from the
    // submarine.
    s.rocketTemplate->GetComponent<Rocket>()->speed = 3;  // 3.9: stays within 7 units of the submarine
    GameObject* boss = s.world().CreateObject("Boss");
    boss->transform().SetPosition({0, 2});
    Rocket* r = Launch(s, {0, 2}, Vector2::right(), c.radar, true, boss);
    s.Seconds(1.2f);
    EXPECT_NEAR(At(r).x, 3.9f * 1.2f, 0.1f);
    EXPECT_FALSE(r->canGoBack);
    // Done at 1.2 s, just before the turn at 1.25 s, so the launcher existed at launch but is lost
    // when it is needed.
    if (c.launcher == Launcher::Deleted) s.world().Destroy(boss);
    if (c.launcher == Launcher::SwitchedOff) boss->SetActive(false);
    float turnedAt = At(r).x;
    // A returning rocket flies out for another 0.05 s and back for 0.25 s, ending about 0.8 units
    // nearer than at 1.2 s.
    s.Seconds(0.3f);
    EXPECT_EQ(At(r).x < turnedAt, c.returns);
    if (!c.returns) {
        EXPECT_NEAR(r->transform().rotation(), 0, 1e-3f) << "straight on";
        return;
    }
    // At 2.1 s in all, 0.85 s of the way back is done: 4.88 - 3.3 leaves about 1.6. The whole way
    // back takes as long as the way out, so the rocket is home at about 2.5 s, within the next
    // wait.
    s.Seconds(0.6f);
    EXPECT_LT(At(r).x, 2);
    EXPECT_TRUE(r->gameObject().activeSelf());
    s.Seconds(0.6f);
    EXPECT_FALSE(r->gameObject().activeSelf()) << "back at its launcher";
    EXPECT_LT(Vector2::Distance(At(r), {0, 2}), 0.2f);
}

const ReturnCase kReturns[] = {
    {"ToItsLauncher", Launcher::Stays, false, true},
    {"NotWhileStillSearching", Launcher::Stays, true, false},
    {"NotToADeletedLauncher", Launcher::Deleted, false, false},
    {"NotToASwitchedOffLauncher", Launcher::SwitchedOff, false, false},
};
INSTANTIATE_TEST_SUITE_P(Rocket, Return, ::testing::ValuesIn(kReturns),
                         [](const auto& info) { return std::string(info.param.name); });

struct SubmarineHitCase {
    const char* name;
    bool godmode;
    float health;
    // Tells the two endings apart: an ordinary hit leaves the rocket switched off, god mode
    // removes the object.
    bool rocketDeleted;
};
void PrintTo(const SubmarineHitCase& c, std::ostream* os) { *os << c.name; }

class HitsTheSubmarine : public ::testing::TestWithParam<SubmarineHitCase> {};

TEST_P(HitsTheSubmarine, AsTheDealer) {
    const SubmarineHitCase& c = GetParam();
    test::CombatScene s;
    auto* enemy = s.rocketTemplate->GetComponent<Rocket>();
    // Makes the submarine's layer the rocket's target, which the template's own layers leave out.
    // It is set on the template so that the launched copy has it from the start.
    enemy->targetLayer = LayerBit(test::kPlayerLayer);
    enemy->damageToGive = 30;
    if (c.godmode) s.player->ActiveGodmode(5);
    Rocket* r = Launch(s, {4, 0}, Vector2::left(), false);
    Ref<GameObject> rocket = &r->gameObject();
    // The 4 units to the submarine take about 0.6 s at 6.5, so the hit falls well within this
    // second.
    s.Seconds(1);
    EXPECT_FLOAT_EQ(s.player->currentHealth, c.health);
    // Asked through the Ref, because the raw rocket pointer can't be used once god mode has
    // deleted the object.
    ASSERT_EQ(!rocket, c.rocketDeleted);
    if (rocket) {
        EXPECT_FALSE(rocket->activeSelf());
    }
    EXPECT_EQ(s.Count("Poof"), c.godmode ? 1 : 0);
    // The rocket's own explosion is expected either way; only the extra "Poof" marks the removal
    // by god mode.
    EXPECT_EQ(s.Count("Explosion"), 1);
}

const SubmarineHitCase kSubmarineHits[] = {
    {"AnEnemyRocketHurtsAndIsSwitchedOff", false, 70, false},
    {"GodModeDeletesTheRocketInstead", true, 100, true},
};
INSTANTIATE_TEST_SUITE_P(Rocket, HitsTheSubmarine, ::testing::ValuesIn(kSubmarineHits),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
