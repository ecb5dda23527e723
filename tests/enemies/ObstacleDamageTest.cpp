/*
 * Checks what an obstacle does when the submarine touches it, a rocket hits it or a dash runs into
 * it. The fixture places obstacles and fires rockets; each test lets the scene run, then reads the
 * submarine's health, whether the obstacle is still up, and in the table-driven cases the effects
 * and sounds as well. Damage, hit-once removal, shield and god mode are combined in one case
 * table.
 */
#include <gtest/gtest.h>

#include "enemies/ObstacleDamage.hpp"
#include "support/CombatScene.hpp"

namespace dw {
namespace {

struct Obstacles : ::testing::Test {
    test::CombatScene s;
    GameObject* debris = s.world().CreateStagedObject("Debris");  // destruction effect template

    ObstacleDamage* Place(Vector2 at, int dealDamage, bool destroyedWhenHit, bool canBeKill) {
        auto* o = s.Box("Mine", at, {0.8f, 0.8f}, test::kObstacleLayer)->AddComponent<ObstacleDamage>();
        o->dealDamage = dealDamage;
        o->destroyedWhenHit = destroyedWhenHit;
        o->canBeKill = canBeKill;
        o->contactSound = s.tone;
        o->destroyFX = debris;
        return o;
    }
    // Flies to the right, so the target has to be at the same height and further along x.
    Rocket* Shoot(Vector2 from) {
        GameObject* o = s.world().Instantiate(*s.rocketTemplate, from, 0);
        auto* r = o->GetComponent<Rocket>();
        r->Init(Vector2::right(), 1, false, &s.player->gameObject(), false);
        return r;
    }
};

enum class Guard { None, Shield, Godmode };

struct TouchCase {
    const char* name;
    int dealDamage;
    bool destroyedWhenHit;
    Guard guard;
    float healthAfter;
    // Compared only while the obstacle still exists; when deleted is true this value has no say.
    bool stays;    // the obstacle is still up
    bool deleted;  // god mode removed it
    int debris;    // destruction effects shown
    unsigned sounds;
};
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

struct Touch : Obstacles, ::testing::WithParamInterface<TouchCase> {};

// The submarine lingers on the obstacle for three seconds, past its blink.
TEST_P(Touch, HurtsTheSubmarineOnContactOnly) {
    const TouchCase& c = GetParam();
    // Both guards last 5 s, longer than the 3 s spent on the obstacle.
    if (c.guard == Guard::Shield) s.player->ActiveShield(5);
    if (c.guard == Guard::Godmode) s.player->ActiveGodmode(5);
    // God mode deletes the obstacle, so it is held by Ref, which then tests false; a plain pointer
    // would dangle.
    Ref<GameObject> obstacle = &Place({0, 0}, c.dealDamage, c.destroyedWhenHit, false)->gameObject();
    s.Seconds(3);
    EXPECT_FLOAT_EQ(s.player->currentHealth, c.healthAfter);
    EXPECT_EQ(!obstacle, c.deleted);
    if (obstacle) {
        EXPECT_EQ(obstacle->activeSelf(), c.stays);
    }
    EXPECT_EQ(s.Count("Debris"), c.debris);
    EXPECT_EQ(s.Count("Poof"), c.deleted ? 1 : 0);
    EXPECT_EQ(s.Effects(), c.sounds);
}

// A touch costs the 30 once, 100 to 70, even over three seconds. Shield and god mode stop the
// damage, yet a hit-once obstacle still breaks and shows its debris. With a dealDamage of 0 the
// touch does nothing at all, so even destroyedWhenHit has no effect.
const TouchCase kTouches[] = {
    {"OneHitHoweverLongItLingers", 30, false, Guard::None, 70, true, false, 0, 1},
    {"AHitOnceObstacleGoesWithTheHit", 30, true, Guard::None, 70, false, false, 1, 1},
    {"AShieldedTouchStillDestroysAHitOnceObstacle", 30, true, Guard::Shield, 100, false, false, 1, 1},
    {"GodModeDeletesIt", 30, false, Guard::Godmode, 100, false, true, 0, 1},
    {"GodModeAndHitOnceShowBothEffects", 30, true, Guard::Godmode, 100, false, true, 1, 1},
    {"ZeroDamageIsHarmlessAndSilent", 0, true, Guard::None, 100, true, false, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(ObstacleDamage, Touch, ::testing::ValuesIn(kTouches),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShotCase {
    const char* name;
    int dealDamage;
    bool canBeKill;
    bool destroyed;
    int sounds;  // the contact sound plays for the rocket too; -1: either way
};
void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }

struct Shot : Obstacles, ::testing::WithParamInterface<ShotCase> {};

TEST_P(Shot, AKillableObstacleIsShotAway) {
    const ShotCase& c = GetParam();
    // Two units above the submarine, which therefore does not touch it and must keep its full
    // health.
    ObstacleDamage* obstacle = Place({4, 2}, c.dealDamage, false, c.canBeKill);
    Rocket* r = Shoot({0.5f, 2});
    s.Seconds(1);
    EXPECT_FALSE(r->gameObject().activeSelf()) << "the rocket always explodes on it";
    EXPECT_EQ(s.Count("Explosion"), 1);
    EXPECT_EQ(obstacle->gameObject().activeSelf(), !c.destroyed);
    EXPECT_EQ(s.Count("Debris"), c.destroyed ? 1 : 0);
    if (c.sounds >= 0) {
        EXPECT_EQ(s.Effects(), static_cast<unsigned>(c.sounds));
    }
    EXPECT_FLOAT_EQ(s.player->currentHealth, 100);
}

const ShotCase kShots[] = {
    // Whether the obstacle hears the contact before the rocket destroys it
    // depends on which side of the pair is told first.
    {"Killable", 30, true, true, -1},
    {"NotKillable", 30, false, false, 1},
    {"HarmlessButKillable", 0, true, true, 0},
};
INSTANTIATE_TEST_SUITE_P(ObstacleDamage, Shot, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Obstacles, ADashIntoAKillableObstacleDoesNotDestroyIt) {
    ObstacleDamage* obstacle = Place({2.5f, 0}, 30, false, true);
    s.Play();
    s.scene.input.InjectButton("Dash", true);
    s.Frame();
    s.scene.input.InjectButton("Dash", false);
    // Long enough for the dash to carry the hull into the obstacle, whose near edge is at x 2.1.
    s.Seconds(0.4f);
    EXPECT_TRUE(obstacle->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(s.player->currentHealth, 70) << "the hull touched it";
    s.Seconds(0.5f);
    // A single point of damage suffices, given directly so that no rocket is needed.
    obstacle->TakeDamage(1, {}, nullptr);
    EXPECT_FALSE(obstacle->gameObject().activeSelf()) << "once the dash is over any damage does";
}

}  // namespace
}  // namespace dw
