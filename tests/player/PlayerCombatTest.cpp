/*
 * Drives a submarine through a small combat scene and checks what hits, protections, dashes, shots
 * and healing leave behind in its health, flags, objects and sounds. The table-driven tests take
 * one row each, build a fresh CombatScene, set the player's state by hand and then act through a
 * Player method or an injected button. The scene moves on by Frame and Seconds at 60 frames a
 * second, so an expectation belongs to the exact amount stepped before it. That is why the
 * tolerances on times and gauges are about a frame or two wide.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "session/GameSettings.hpp"
#include "support/CombatScene.hpp"

namespace dw {
namespace {

// Holds the button for one frame and leaves it up for one, so that a following Press is seen as a
// new push. Each call therefore costs two frames, 1/30 s, which counts towards the timings in the
// tests that use it.
void Press(test::CombatScene& s, const char* button) {
    s.scene.input.InjectButton(button, true);
    s.Frame();
    s.scene.input.InjectButton(button, false);
    s.Frame();
}

// --- Damage -----------------------------------------------------------------

enum class Before { Nothing, Death, EarlierHit, Shield, ShieldAndGodmode, InvincibleAssist };

struct DamageCase {
    const char* name;
    Before before;
    float health;  // before the hit (and before any earlier hit)
    int damage;
    // Health is not clamped at zero: a hit of 50 on 20 leaves -30.
    float healthAfter;
    bool blinking;
    bool dead;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case by name; without
// it a failure would show the struct as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class Damage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(Damage, FollowsTheSubmarinesState) {
    const DamageCase& c = GetParam();
    test::CombatScene s;
    s.Play();
    s.player->currentHealth = c.health;
    GameObject* spike = s.Box("Spike", {5, 0}, {1, 1}, test::kObstacleLayer);
    switch (c.before) {
        case Before::Nothing: break;
        case Before::Death: s.player->Dead(); break;
        // This hit lands and starts the blink, so the hit under test arrives while the player is
        // still protected: 100 - 30 = 70, and the second 30 is dropped.
        case Before::EarlierHit: s.player->TakeDamage(30, {}, spike); break;
        case Before::Shield: s.player->ActiveShield(5); break;
        case Before::ShieldAndGodmode:
            s.player->ActiveShield(5);
            s.player->ActiveGodmode(5);
            break;
        case Before::InvincibleAssist: GameSettings::Invincible(true); break;
    }
    s.Frame();
    // Taken before the hit, because the check below needs a reference that turns false if the
    // object is deleted; the raw spike pointer could not tell.
    Ref<GameObject> dealer = spike;
    s.player->TakeDamage(c.damage, {5, 5}, spike);
    s.Frame();
    EXPECT_FLOAT_EQ(s.player->currentHealth, c.healthAfter);
    EXPECT_EQ(s.player->isBlinking, c.blinking);
    EXPECT_EQ(s.player->isDead, c.dead);
    // The play is lost exactly when the submarine dies, so one column serves both the flag and the
    // session state.
    EXPECT_EQ(s.scene.game->session.state, c.dead ? GameState::GameOver : GameState::Playing);
    EXPECT_TRUE(dealer) << "only god mode removes a dealer";
    EXPECT_EQ(s.Count("Poof"), 0);
}

// The second and third rows mark the edge of death: reaching exactly 0 already kills, and a
// killing hit starts no blink. In the shield and god mode row the shield is consulted first, which
// is why the spike survives there although god mode alone would delete it.
const DamageCase kDamage[] = {
    {"AHitWithHealthLeftStartsTheBlink", Before::Nothing, 100, 30, 70, true, false},
    {"AHitForExactlyWhatIsLeftKills", Before::Nothing, 30, 30, 0, false, true},
    {"AHitForMoreThanIsLeftKills", Before::Nothing, 20, 50, -30, false, true},
    {"ASecondHitDuringTheBlinkChangesNothing", Before::EarlierHit, 100, 30, 70, true, false},
    {"TheDeadAreNotHurt", Before::Death, 100, 30, 100, false, true},
    {"TheShieldTakesTheHit", Before::Shield, 100, 30, 100, false, false},
    {"WithBothTheShieldDecidesAndTheDealerStays", Before::ShieldAndGodmode, 100, 30, 100, false, false},
    {"TheInvincibilityAssistTakesEveryHit", Before::InvincibleAssist, 100, 500, 100, false, false},
};
// The row's name becomes part of the test's name, so it must be unique within the table and made
// of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Player, Damage, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Dealer { Outside, Missing, Submarine, DashTrigger };

struct GodmodeCase {
    const char* name;
    Dealer dealer;
    // True when the dealer must be gone and a single Poof left in its place.
    bool removed;
};
void PrintTo(const GodmodeCase& c, std::ostream* os) { *os << c.name; }

class Godmode : public ::testing::TestWithParam<GodmodeCase> {};

TEST_P(Godmode, RemovesOnlyADealerFromOutside) {
    const GodmodeCase& c = GetParam();
    test::CombatScene s;
    s.Play();
    GameObject* spike = s.Box("Spike", {4, 1}, {1, 1}, test::kObstacleLayer);
    GameObject* dealer = nullptr;
    switch (c.dealer) {
        case Dealer::Outside: dealer = spike; break;
        case Dealer::Missing: break;
        case Dealer::Submarine: dealer = &s.player->gameObject(); break;
        case Dealer::DashTrigger: dealer = s.dashTrigger; break;
    }
    // With no dealer the spike is watched instead, to show that a hit without a source does not
    // delete a bystander.
    Ref<GameObject> watched = dealer ? dealer : spike;
    // Watched in each case, since deleting the submarine by mistake would also cost it the trigger
    // it dashes with.
    Ref<GameObject> ram = s.dashTrigger;
    s.player->ActiveGodmode(5);
    s.player->TakeDamage(30, {}, dealer);
    s.Frame();
    EXPECT_FLOAT_EQ(s.player->currentHealth, 100);
    EXPECT_FALSE(s.player->isBlinking);
    EXPECT_EQ(!watched, c.removed);
    EXPECT_TRUE(ram) << "the submarine keeps its dash trigger";
    EXPECT_EQ(s.Count("Poof"), c.removed ? 1 : 0);
    if (c.removed) {
        for (GameObject* o : s.world().roots()) {
            // Only a Poof that is not staged is measured; it must stand at the spike's position,
            // (4, 1), not at the player's.
            if (o->name != "Poof" || o->staged()) continue;
            EXPECT_NEAR(o->transform().position().x, 4, 1e-4f);
            EXPECT_NEAR(o->transform().position().y, 1, 1e-4f);
        }
    }
}

const GodmodeCase kGodmode[] = {
    {"AnOutsideDealerIsDeletedWhereItWas", Dealer::Outside, true},
    {"NoDealerNothingToDelete", Dealer::Missing, false},
    {"TheSubmarineNeverDeletesItself", Dealer::Submarine, false},
    {"NorItsOwnDashTrigger", Dealer::DashTrigger, false},
};
INSTANTIATE_TEST_SUITE_P(Player, Godmode, ::testing::ValuesIn(kGodmode),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Blink ------------------------------------------------------------------

struct BlinkCase {
    const char* name;
    float blinkingTime;
    bool image;
    // The blinking time divided by 0.4 and rounded down: 1 / 0.4 = 2.5 gives 2, and 0.3 / 0.4
    // gives 0, which means no protection at all.
    int cycles;  // whole 0.4 s cycles of tint and white
};
void PrintTo(const BlinkCase& c, std::ostream* os) { *os << c.name; }

class Blink : public ::testing::TestWithParam<BlinkCase> {};

TEST_P(Blink, RunsWholeCyclesOfTheBlinkingTime) {
    const BlinkCase& c = GetParam();
    test::CombatScene s;
    s.player->blinkingTime = c.blinkingTime;
    // Only the player's own pointer is cleared; the scene's image still exists, so its colour can
    // be read below and must stay white.
    if (!c.image) s.player->playerImage = nullptr;
    s.Play();
    s.player->TakeDamage(10, {}, nullptr);
    int lit = 0, frames = 0;
    bool wasLit = false;
    // The limit of 600 frames, ten seconds, turns a blink that does not end into a failed time
    // check instead of a hang.
    for (; s.player->isBlinking && frames < 600; ++frames) {
        bool isLit = s.image->color == Color::red();
        // Counts only the change from not red to red, so a tint lasting many frames adds one.
        lit += isLit && !wasLit;
        wasLit = isLit;
        s.Frame();
    }
    EXPECT_EQ(lit, c.cycles);
    const float seconds = frames / 60.0f;
    EXPECT_GE(seconds, c.cycles * 0.4f - 1e-3f);
    // A wait can end only on a frame, so each cycle may run over by two frames, one for the tint
    // and one for white, plus one frame overall. For five cycles that allows 2 s + 11/60 s.
    EXPECT_LE(seconds, c.cycles * 0.4f + (2 * c.cycles + 1) / 60.0f);
    EXPECT_EQ(s.image->color, Color::white());
    // The blink is over, or never began in the rows with 0 cycles, so this hit must land: 100 - 10
    // - 10 = 80.
    s.player->TakeDamage(10, {}, nullptr);
    EXPECT_FLOAT_EQ(s.player->currentHealth, 80) << "vulnerable again";
}

const BlinkCase kBlinks[] = {
    {"TwoSecondsIsFiveCycles", 2, true, 5},
    {"OneSecondRoundsDownToTwo", 1, true, 2},
    {"OnePointTwoIsThree", 1.2f, true, 3},
    {"TooShortForACycleProtectsNothing", 0.3f, true, 0},
    {"WithoutASpriteThereIsNoBlink", 2, false, 0},
};
INSTANTIATE_TEST_SUITE_P(Player, Blink, ::testing::ValuesIn(kBlinks),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Death ------------------------------------------------------------------

TEST(PlayerDeath, HappensOnceStopsTheBodyAndLosesThePlay) {
    test::CombatScene s;
    s.player->soundDie = s.tone;
    s.Play();
    // Lets the submarine and camera get going first; otherwise standing still after death would
    // prove nothing.
    s.Seconds(0.5f);
    s.player->Dead();
    // The second call must have no effect, which the single death sound below shows.
    s.player->Dead();
    EXPECT_EQ(s.Effects(), 1u) << "one death sound";
    EXPECT_EQ(s.scene.game->session.state, GameState::GameOver);
    EXPECT_FLOAT_EQ(s.player->moveConstantSpeed, 0);
    auto* body = s.player->GetComponent<Rigidbody2D>();
    EXPECT_TRUE(body->isKinematic());
    float x = s.scene.PlayerX(), camera = s.scene.CameraX();
    s.Seconds(1);
    EXPECT_NEAR(s.scene.PlayerX(), x, 1e-4f);
    EXPECT_FLOAT_EQ(s.scene.CameraX(), camera);
}

// Dying after the win still sets isDead, but the session must keep Success rather than fall to
// GameOver.
TEST(PlayerDeath, AfterAVictoryTheLevelStaysWon) {
    test::CombatScene s(GAMETYPE::CAMPAIGN);
    s.Play();
    s.scene.game->Victory();
    s.player->Dead();
    EXPECT_TRUE(s.player->isDead);
    EXPECT_EQ(s.scene.game->session.state, GameState::Success);
}

// --- Dash -------------------------------------------------------------------

struct DashCase {
    const char* name;
    float bar;
    bool unlimited;
    float size;  // uniform scale set before the dash; the first-frame scale is 1
    bool dashes;
    bool rams;   // the damage trigger is switched on
    float barAfter;
};
void PrintTo(const DashCase& c, std::ostream* os) { *os << c.name; }

class Dash : public ::testing::TestWithParam<DashCase> {};

TEST_P(Dash, SpendsItsBarAndRamsWhenFullSized) {
    const DashCase& c = GetParam();
    test::CombatScene s;
    s.Play();
    s.player->doggePowerBar = c.bar;
    s.player->unlimitedDogge = c.unlimited;
    // Ramming depends on the scale compared with that of the first frame, so this must come after
    // Play; at 0.5 the dash still runs but its trigger stays off.
    s.player->SetSize(c.size);
    s.scene.input.InjectButton("Dash", true);
    s.Frame();
    s.scene.input.InjectButton("Dash", false);
    // With the frame above this is four frames, about 0.07 s, which is well inside a dash of 0.25
    // s.
    s.Frame(3);
    EXPECT_EQ(s.player->isDogging, c.dashes);
    EXPECT_EQ(s.Effects(), c.dashes ? 1u : 0u) << "the dash sound";
    EXPECT_EQ(s.dashTrigger->activeSelf(), c.rams);
    if (c.rams) {
        EXPECT_EQ(s.dashTrigger->GetComponent<GiveDamage>()->Damage, 100);
    }
    if (c.dashes) {
        EXPECT_FLOAT_EQ(s.player->moveConstantSpeed, 20) << "the camera scrolls at dash speed";
        EXPECT_FLOAT_EQ(s.player->velocity.x, 20);
    }
    // Carries the scene past the end of the dash, so the flag, the trigger and the scroll speed
    // must all be back at their resting values.
    s.Seconds(0.4f);
    EXPECT_FALSE(s.player->isDogging);
    EXPECT_FALSE(s.dashTrigger->activeSelf());
    EXPECT_FLOAT_EQ(s.player->moveConstantSpeed, 3.5f);
    // A dash drains about 10 a second for 0.25 s, hence 2.5. One frame more or less is 0.17, which
    // the tolerance covers.
    EXPECT_NEAR(s.player->doggePowerBar, c.barAfter, 0.2f);
}

// The threshold for starting is 5 inclusive, although a dash costs only half of that: 5 starts and
// ends at 2.5, while 4.9 is refused and left as it was.
const DashCase kDashes[] = {
    {"AFullDashCostsTwoAndAHalf", 100, false, 1, true, true, 97.5f},
    {"UnlimitedSpendsNothing", 100, true, 1, true, true, 100},
    {"FiveIsEnoughToStart", 5, false, 1, true, true, 2.5f},
    {"BelowFiveNothingHappens", 4.9f, false, 1, false, false, 4.9f},
    {"AHalfSizeSubmarineRamsNothing", 100, false, 0.5f, true, false, 97.5f},
};
INSTANTIATE_TEST_SUITE_P(Player, Dash, ::testing::ValuesIn(kDashes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerDash, AnEmptyBarEndsTheDashAtOnce) {
    test::CombatScene s;
    s.Play();
    s.player->doggePowerBar = 5;
    s.player->doggeConsume = 100;  // 1.7 a frame: empty after three frames
    Press(s, "Dash");
    // Press has already used two frames, so five have passed, enough for 5 / 1.67 = 3 frames of
    // drain.
    s.Frame(3);
    EXPECT_FALSE(s.player->isDogging) << "well before the 0.25 s of a dash";
    EXPECT_LE(s.player->doggePowerBar, 0);
    EXPECT_FLOAT_EQ(s.player->moveConstantSpeed, 3.5f);
    Press(s, "Dash");
    EXPECT_FALSE(s.player->isDogging) << "an empty bar is never refilled";
}

// --- Shooting ---------------------------------------------------------------

TEST(PlayerShooting, ARocketLeavesTheMuzzleAfterTheAttackDelay) {
    test::CombatScene s;
    s.Play();
    s.scene.input.InjectButton("Shoot", true);
    s.Frame();
    s.scene.input.InjectButton("Shoot", false);
    // About 0.12 s after the push no rocket may exist yet; the next wait brings the total to about
    // 0.27 s, by which time it must.
    s.Seconds(0.1f);
    EXPECT_EQ(s.Count("Rocket"), 0);
    s.Seconds(0.15f);
    ASSERT_EQ(s.Count("Rocket"), 1);
    EXPECT_EQ(s.Effects(), 1u) << "the shot sound";
    Rocket* rocket = s.world().FindObjectOfType<Rocket>();
    // The template's speed is therefore 5, as 5 * 1.3 = 6.5.
    EXPECT_FLOAT_EQ(rocket->speed, 6.5f) << "a player shot is 1.3 times its template's speed";
    EXPECT_FALSE(rocket->isUseRadar);
    EXPECT_FALSE(rocket->IsInvoking("GoBack"));
    Vector3 from = rocket->transform().position();
    EXPECT_NEAR(from.y, s.muzzle->transform().position().y, 1e-4f);
    s.Seconds(0.5f);
    Vector3 to = rocket->transform().position();
    // Half a second at 6.5 is 3.25 units; the tolerance is a little more than one frame of flight,
    // 0.11.
    EXPECT_NEAR(to.x - from.x, 6.5f * 0.5f, 0.15f);
    EXPECT_NEAR(to.y, from.y, 1e-4f);
}

TEST(PlayerShooting, ShotsCostNoEnergyAndTheGaugeRechargesAfterTheFirst) {
    test::CombatScene s;
    s.Play();
    // Ten presses take 20 frames, a third of a second, so the later shots are fired before the
    // first one's recharge wait is over.
    for (int i = 0; i < 10; ++i) Press(s, "Shoot");
    s.Seconds(0.3f);
    EXPECT_EQ(s.Count("Rocket"), 10) << "no rate limit";
    EXPECT_FLOAT_EQ(s.player->currentShootEnegry, 100);
    EXPECT_FALSE(s.player->allowRecharge);
    s.Seconds(0.6f);  // one second after the first shot's rocket
    EXPECT_TRUE(s.player->allowRecharge);
    // Shots leave the gauge full, so it is lowered by hand to make the recharge visible: 10 a
    // second, from 50 to 60, and then capped at 100 instead of reaching 160.
    s.player->currentShootEnegry = 50;
    s.Seconds(1);
    EXPECT_NEAR(s.player->currentShootEnegry, 60, 0.2f);
    s.Seconds(10);
    EXPECT_FLOAT_EQ(s.player->currentShootEnegry, 100) << "never past full";
}

// --- Healing, size and timed protections -------------------------------------

struct HealCase {
    const char* name;
    float health;
    bool dead;
    int add;
    float healthAfter;
};
void PrintTo(const HealCase& c, std::ostream* os) { *os << c.name; }

class Heal : public ::testing::TestWithParam<HealCase> {};

TEST_P(Heal, RaisesHealthUpToTheMaximum) {
    const HealCase& c = GetParam();
    test::CombatScene s;
    s.Play();
    s.player->currentHealth = c.health;
    // Dead does not touch currentHealth, so the healing starts from the value set above.
    if (c.dead) s.player->Dead();
    s.player->AddHealth(c.add);
    EXPECT_FLOAT_EQ(s.player->currentHealth, c.healthAfter);
}

// The cap cuts 80 + 45 = 125 down to 100. Healing does not look at isDead, so the last row rises
// from 0 to 45.
const HealCase kHeals[] = {
    {"PartOfTheWayUp", 10, false, 45, 55},
    {"CappedAtTheMaximum", 80, false, 45, 100},
    {"AtFullHealthNothingMore", 100, false, 45, 100},
    {"TheDeadAreHealedAllTheSame", 0, true, 45, 45},
};
INSTANTIATE_TEST_SUITE_P(Player, Heal, ::testing::ValuesIn(kHeals),
                         [](const auto& info) { return std::string(info.param.name); });

struct TimerCase {
    const char* name;
    // Pointers to members let one test body run both protections; a row must name the method,
    // flag, counters and visual of the same protection.
    void (Player::*activate)(float);
    bool Player::*running;
    float Player::*left;
    float Player::*length;
    GameObject* test::CombatScene::*visual;
};
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class Protection : public ::testing::TestWithParam<TimerCase> {};

TEST_P(Protection, RunsItsTimeAndIsNotExtended) {
    const TimerCase& c = GetParam();
    test::CombatScene s;
    GameObject* visual = s.*c.visual;
    EXPECT_FALSE(visual->activeSelf()) << "hidden from the first frame";
    s.Play();
    (s.player->*c.activate)(5);
    EXPECT_TRUE(s.player->*c.running);
    EXPECT_TRUE(visual->activeSelf());
    // Two of the five seconds are used up when the second activation asks for 10. It must be
    // ignored: the length stays 5 and 3 are left, where a restart would show 10 for both.
    s.Seconds(2);
    (s.player->*c.activate)(10);
    EXPECT_FLOAT_EQ(s.player->*c.length, 5);
    EXPECT_NEAR(s.player->*c.left, 3, 0.05f);
    // Brackets the end of the original five seconds: still running at 4.9 s, over at 5.1 s.
    s.Seconds(2.9f);
    EXPECT_TRUE(s.player->*c.running);
    s.Seconds(0.2f);
    EXPECT_FALSE(s.player->*c.running);
    EXPECT_FALSE(visual->activeSelf());
}

const TimerCase kTimers[] = {
    {"Shield", &Player::ActiveShield, &Player::isUsingShield, &Player::shieldTimerCounter, &Player::shieldTimer,
     &test::CombatScene::shield},
    {"Godmode", &Player::ActiveGodmode, &Player::isUsingGodmode, &Player::godTimerCounter, &Player::godTimer,
     &test::CombatScene::god},
};
INSTANTIATE_TEST_SUITE_P(Player, Protection, ::testing::ValuesIn(kTimers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
