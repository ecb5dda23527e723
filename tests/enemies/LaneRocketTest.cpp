/*
 * Flies lane rockets frame by frame, then tests the signs that announce them, and last a wave that
 * joins both in a boss's fight. LaneRocketObject builds the staged rocket: Launch wakes and
 * initialises one for a single flight, while the wave takes one as its template. A flight goes out
 * to its lane point, where canGoBack turns true, and then returns to its owner at twice the speed.
 * Most checks are on positions or active states after a counted time, so they depend on the
 * rocket's 1.3 units per second and on the submarine standing where the test put it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "enemies/LaneRocketWave.hpp"
#include "enemies/ObstacleDamage.hpp"
#include "enemies/RocketSpecial.hpp"
#include "enemies/WarningRocketSpecial.hpp"
#include "engine/render/Camera.hpp"
#include "support/BossScene.hpp"

namespace dw {
namespace {

using test::CombatScene;

// A lane rocket as its template builds it, staged: a kinematic body, a
// trigger hull and the rocket, hitting the submarine's layer.
GameObject* LaneRocketObject(World& w) {
    GameObject* o = w.CreateStagedObject("Lane Rocket");
    o->layer = test::kProjectileLayer;
    o->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    auto* hull = o->AddComponent<BoxCollider2D>();
    hull->isTrigger = true;
    hull->size = {0.4f, 0.15f};
    auto* r = o->AddComponent<RocketSpecial>();
    // The rocket looks for the submarine's layer alone, so a crate on the enemy layer is flown
    // through.
    r->targetLayer = LayerBit(test::kPlayerLayer);
    // The single flights stay well inside 20 units of the submarine, so this limit does not end
    // them; the test of the limit lowers it to 7.
    r->destroyDistancePlayer = 20;
    return o;
}

// The play has not started: the submarine and the camera stay at the origin.
struct LaneRockets : ::testing::Test {
    CombatScene s;
    World& world = s.world();
    GameObject* owner = world.CreateObject("Launcher");

    LaneRockets() { owner->transform().SetPosition({8, -3}); }

    // Fills the rocket while it is still staged, then wakes it and calls Init, in that order. No
    // frame has run when it returns, so a test can still change fields such as damageToGive before
    // the first step. The speed passed is 1, and the rocket then flies at 1.3 units per second.
    RocketSpecial* Launch(Vector2 at, Vector2 direction, POS lane, bool radar, GameObject* goBackTo) {
        GameObject* o = LaneRocketObject(world);
        o->transform().SetPosition(at);
        auto* r = o->GetComponent<RocketSpecial>();
        r->isUseRadar = radar;
        r->ExplosionFX = s.explosion;
        world.Awaken(*o);
        r->Init(direction, 1, false, goBackTo, lane, nullptr);
        return r;
    }
    // Frames until the rocket has reached its lane point (at most 20 s).
    void UntilAtTheLane(RocketSpecial* r) {
        // A rocket that switches off also ends the loop, so a test that needs the lane reached
        // must check canGoBack or the position afterwards.
        for (int i = 0; i < 1200 && !r->canGoBack && r->gameObject().activeSelf(); ++i) s.Frame();
    }
    Vector2 At(const RocketSpecial* r) const { return r->transform().position(); }
};

TEST_F(LaneRockets, WithNothingOnItsRadarItFliesStraightUntilFarFromTheSubmarine) {
    RocketSpecial* r = Launch({2, 4}, {1, 0}, POS::Middle, true, owner);
    r->destroyDistancePlayer = 7;
    s.Seconds(1.3f);
    ASSERT_TRUE(r->gameObject().activeSelf());
    // After 1.3 s at 1.3 units per second it has flown 1.69 units, from x = 2 to 3.69.
    EXPECT_NEAR(At(r).x, 2 + 1.3f * 1.3f, 0.03f);
    EXPECT_FLOAT_EQ(At(r).y, 4);
    // 7 units from the submarine at the origin once x passes 5.74, after 2.88 s.
    s.Seconds(1.5f);
    ASSERT_TRUE(r->gameObject().activeSelf());
    // The two checks stand on either side of the limit: at 2.8 s x is 5.64 and the distance about
    // 6.9, at 3.0 s x is 5.9 and the distance about 7.1.
    s.Seconds(0.2f);
    EXPECT_FALSE(r->gameObject().activeSelf());
}

struct LaneCase {
    const char* name;
    POS lane;
    bool facingLeft;
    Vector2 point;  // from the camera centre
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type; without it a failing case is printed as raw bytes.
void PrintTo(const LaneCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to a fixture that already derives from Test. TestWithParam
// would bring in a second Test base.
struct LanePoints : LaneRockets, ::testing::WithParamInterface<LaneCase> {};

TEST_P(LanePoints, LieBesideTheCameraBehindTheSubmarineUpBelowTheCentre) {
    const LaneCase& c = GetParam();
    // Puts the submarine below the flight path, so the rocket reaches its lane instead of hitting
    // the hull. Several tests below do the same.
    s.player->transform().SetPosition({0, -4.5f});
    if (c.facingLeft) s.player->transform().SetLocalScale({-1, 1, 1});
    RocketSpecial* r = Launch({0, 3}, {-1, 0}, c.lane, false, owner);
    // The camera is at the origin, so an offset from its centre is also a world position and can
    // be compared directly.
    EXPECT_EQ(r->LanePoint(), c.point);
    UntilAtTheLane(r);
    EXPECT_TRUE(r->canGoBack);
    EXPECT_LT(Vector2::Distance(At(r), c.point), 0.2f);
}

const LaneCase kLanes[] = {
    {"UpFacingRight", POS::Up, false, {-5, -2}},
    {"MiddleFacingRight", POS::Middle, false, {-5, 0}},
    {"DownFacingRight", POS::Down, false, {-5, 2}},
    {"UpFacingLeft", POS::Up, true, {5, -2}},
};
// The case names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Boss, LanePoints, ::testing::ValuesIn(kLanes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaneRockets, InitSpeedsItUpOnceAndItReturnsTwiceAsFast) {
    s.player->transform().SetPosition({0, -4.5f});
    RocketSpecial* r = Launch({3, 0}, {-1, 0}, POS::Middle, false, owner);
    s.Seconds(1);
    EXPECT_NEAR(At(r).x, 3 - 1.3f, 0.03f);
    UntilAtTheLane(r);
    Vector2 from = At(r);
    // One second of the way back covers 2.6 units, twice the 1.3 of the way out. A second speed-up
    // in Init would show in the first check as well.
    s.Seconds(1);
    EXPECT_NEAR(Vector2::Distance(At(r), from), 2.6f, 0.05f);
    // From the lane point at (-5, 0) to the owner at (8, -3) is about 13.3 units, some 5.1 s at
    // 2.6 units per second, so 600 frames leave ample room.
    for (int i = 0; i < 600 && r->gameObject().activeSelf(); ++i) s.Frame();
    EXPECT_FALSE(r->gameObject().activeSelf());
    EXPECT_LT(Vector2::Distance(At(r), owner->transform().position()), 0.25f) << "it vanished at its owner";
}

// A big decoy on the submarine's layer, without the damage contract: the
// radar finds it, the rocket homes on it, touches it and flies on.
TEST_F(LaneRockets, HomesOnWhatItsRadarFindsThenSweepsItsLaneAndGoesBack) {
    s.player->transform().SetPosition({0, -4.5f});
    GameObject* decoy = s.Box("Decoy", {4, 3}, {2, 2}, test::kPlayerLayer);
    RocketSpecial* r = Launch({8, 3}, {-1, 0}, POS::Middle, true, owner);
    s.Frame();
    EXPECT_TRUE(r->isDetect);
    EXPECT_EQ(r->target.get(), &decoy->transform());
    for (int i = 0; i < 600 && !r->stopChasingTarget; ++i) s.Frame();
    EXPECT_TRUE(r->gameObject().activeSelf()) << "a holder of no contract does not stop it";
    // The decoy reaches 1 unit to each side of its centre, so the chase must end at the decoy
    // itself and not somewhere short of it.
    EXPECT_LT(Vector2::Distance(At(r), {4, 3}), 1.0f);
    UntilAtTheLane(r);
    EXPECT_LT(Vector2::Distance(At(r), {-5, 0}), 0.2f);
    for (int i = 0; i < 600 && r->gameObject().activeSelf(); ++i) s.Frame();
    EXPECT_LT(Vector2::Distance(At(r), owner->transform().position()), 0.25f);
}

TEST_F(LaneRockets, WithNoOwnerToGoBackToItSwitchesOffAtItsLane) {
    s.player->transform().SetPosition({0, -4.5f});
    RocketSpecial* unset = Launch({0, 3}, {-1, 0}, POS::Middle, false, nullptr);
    GameObject* gone = world.CreateObject("Gone Launcher");
    RocketSpecial* deleted = Launch({0, 2}, {-1, 0}, POS::Down, false, gone);
    // The launcher is destroyed after Init has taken it, so the rocket has to notice in flight
    // that its owner is gone. The other rocket never had one.
    world.Destroy(gone);
    UntilAtTheLane(unset);
    UntilAtTheLane(deleted);
    s.Frame(2);
    EXPECT_FALSE(unset->gameObject().activeSelf());
    EXPECT_FALSE(deleted->gameObject().activeSelf());
}

// The hull is 3 units away and 3 s of flight cover 3.9, enough to meet it. The damage of 30 leaves
// 70 health, and a single explosion shows that the hit counted once.
TEST_F(LaneRockets, HitsTheSubmarineOnItsWay) {
    RocketSpecial* r = Launch({3, 0}, {-1, 0}, POS::Middle, false, owner);
    r->damageToGive = 30;
    s.Seconds(3);
    EXPECT_FLOAT_EQ(s.player->currentHealth, 70);
    EXPECT_FALSE(r->gameObject().activeSelf());
    EXPECT_EQ(s.Count("Explosion"), 1);
}

TEST_F(LaneRockets, IgnoresWhatIsOffItsLayersAndDamageSwitchesItOff) {
    s.player->transform().SetPosition({0, -4.5f});
    auto* killable = s.Box("Crate", {1, 0}, {1, 1}, test::kEnemyLayer)->AddComponent<ObstacleDamage>();
    killable->canBeKill = true;
    RocketSpecial* r = Launch({3, 0}, {-1, 0}, POS::Middle, false, owner);
    s.Seconds(3);
    EXPECT_TRUE(killable->gameObject().activeSelf());
    EXPECT_TRUE(r->gameObject().activeSelf());
    // From x = 3 it gets to about -0.9 in 3 s, past the crate, which spans 0.5 to 1.5.
    EXPECT_LT(At(r).x, 0) << "it flew on through";
    r->TakeDamage(1, {}, nullptr);
    EXPECT_FALSE(r->gameObject().activeSelf());
}

// The warning panel, with its six signs.
struct Warnings : ::testing::Test {
    CombatScene s;
    World& world = s.world();
    WarningRocketSpecial* panel = nullptr;
    std::vector<GameObject*> signs;  // Up, Middle, Down, UpR, MiddleR, DownR

    // The signs are wired while the panel is staged, so they are in place when it wakes. The frame
    // at the end gives it the chance to hide them, which the tests expect before any warning.
    Warnings() {
        GameObject* root = world.CreateStagedObject("Lane Warnings");
        panel = root->AddComponent<WarningRocketSpecial>();
        for (const char* name : {"Up", "Middle", "Down", "UpR", "MiddleR", "DownR"}) {
            signs.push_back(world.CreateStagedObject(name, root));
        }
        panel->Up = signs[0];
        panel->Middle = signs[1];
        panel->Down = signs[2];
        panel->UpR = signs[3];
        panel->MiddleR = signs[4];
        panel->DownR = signs[5];
        panel->sound = s.tone;
        world.Awaken(*root);
        s.Frame();
    }
    // Joins the names of the lit signs with a plus, so two signs lit at once would give a text
    // such as "Up+Down" and fail a check for one name.
    std::string Lit() const {
        std::string lit;
        for (GameObject* sign : signs) {
            if (sign->activeSelf()) lit += (lit.empty() ? "" : "+") + sign->name;
        }
        return lit;
    }
};

struct WarningCase {
    const char* name;
    int pos;
    bool facingLeft;
    const char* lit;
};
void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

struct WarningSigns : Warnings, ::testing::WithParamInterface<WarningCase> {};

TEST_P(WarningSigns, LightTheLanesSignForTheFacingForASecond) {
    const WarningCase& c = GetParam();
    EXPECT_EQ(WarningRocketSpecial::Instance, panel);
    EXPECT_EQ(Lit(), "") << "all hidden from the first frame";
    if (c.facingLeft) s.player->transform().SetLocalScale({-1, 1, 1});
    panel->ShowWarning(c.pos);
    EXPECT_EQ(Lit(), c.lit);
    // This holds for lane 5 too: a number without a lane lights no sign but still sounds.
    EXPECT_GT(s.Effects(), 0u);
    s.Seconds(0.9f);
    EXPECT_EQ(Lit(), c.lit);
    // Lit at 0.9 s and dark at 1.1 s puts the end of the warning at about one second.
    s.Seconds(0.2f);
    EXPECT_EQ(Lit(), "");
}

const WarningCase kWarnings[] = {
    {"UpFacingRight", 0, false, "Up"},       {"MiddleFacingRight", 1, false, "Middle"},
    {"DownFacingRight", 2, false, "Down"},   {"UpFacingLeft", 0, true, "UpR"},
    {"DownFacingLeft", 2, true, "DownR"},    {"NoSuchLane", 5, false, ""},
};
INSTANTIATE_TEST_SUITE_P(Boss, WarningSigns, ::testing::ValuesIn(kWarnings),
                         [](const auto& info) { return std::string(info.param.name); });

// The signs sit where their rockets will come, and so does their sound.
TEST_F(Warnings, AreHeardFromTheirSignsSideOfTheScreen) {
    const Vector3 centre = Camera::main(world)->transform().position();
    signs[0]->transform().SetPosition({centre.x - 5, -2, 0});
    signs[3]->transform().SetPosition({centre.x + 5, -2, 0});
    panel->ShowWarning(0);
    ASSERT_GT(s.Effects(), 0u);
    // The newest voice is the last in the list, so back() reads the warning just raised.
    EXPECT_LT(s.audio->Voices(*SoundManager::Instance->effectsSource()).back().pan, -0.3f);
    s.player->transform().SetLocalScale({-1, 1, 1});
    panel->ShowWarning(0);
    EXPECT_GT(s.audio->Voices(*SoundManager::Instance->effectsSource()).back().pan, 0.3f);
}

// Up is shown at 0 s and Down at 0.5 s, which also hides Up. The first timer runs out at 1 s and
// hides Down after half its time, so all is dark at 1.05 s.
TEST_F(Warnings, TheFirstWarningsTimerTakesALaterSignDownEarly) {
    panel->ShowWarning(0);
    s.Seconds(0.5f);
    panel->ShowWarning(2);
    EXPECT_EQ(Lit(), "Down");
    s.Seconds(0.55f);
    EXPECT_EQ(Lit(), "");
}

// A wave of two lanes in the boss's fight, started by the submarine at the origin.
struct Wave : ::testing::Test {
    test::BossScene s;
    World& world = s.world;
    GameObject* up = world.CreateObject("Up Sign");
    GameObject* down = world.CreateObject("Down Sign");
    // Stays staged as the template; Rockets() does not count it, which is why the tests can expect
    // an empty list before the first shot.
    GameObject* rocketTemplate = LaneRocketObject(world);

    Wave() {
        auto* panel = world.CreateObject("Lane Warnings")->AddComponent<WarningRocketSpecial>();
        panel->Up = up;
        panel->Down = down;
        // Lets the panel hide both signs, which were created active, before a wave starts.
        s.Frame();
    }
    // The box lies over the submarine at the origin, so contact starts the wave in the next
    // frames. Its fields are filled before any frame runs.
    LaneRocketWave* Start() {
        auto* wave = s.combat.Box("Wave", {0, 0}, {1, 1}, 0)->AddComponent<LaneRocketWave>();
        wave->rocket = rocketTemplate->GetComponent<RocketSpecial>();
        wave->lanes = {{POS::Up}, {POS::Down}};
        wave->warningTime = 0.8f;
        wave->interval = 1;
        return wave;
    }
    std::vector<RocketSpecial*> Rockets() const { return world.FindObjectsOfType<RocketSpecial>(); }
};

TEST_F(Wave, WarnsOfEachLaneThenFiresItsRocketFromTheBoss) {
    s.boss->Play(true);
    s.Frame();
    Start();
    s.Frame(2);
    EXPECT_TRUE(up->activeSelf());
    EXPECT_TRUE(Rockets().empty());
    // With a warning of 0.8 s and an interval of 1 s, the first rocket leaves at about 0.8 s, the
    // second sign lights at 1.8 s and the second rocket leaves at 2.6 s. The waits below land just
    // after each of these.
    s.Seconds(0.8f);
    std::vector<RocketSpecial*> rockets = Rockets();
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_EQ(rockets[0]->attackPos, POS::Up);
    EXPECT_EQ(rockets[0]->owner.get(), &s.boss->gameObject());
    EXPECT_EQ(rockets[0]->ownerBoss.get(), s.boss);
    EXPECT_EQ(rockets[0]->direction, Vector2(-1, 0));
    EXPECT_LT(Vector2::Distance(rockets[0]->transform().position(), s.boss->firePoint->position()), 0.5f);
    s.Seconds(1);
    EXPECT_TRUE(down->activeSelf());
    s.Seconds(0.8f);
    ASSERT_EQ(Rockets().size(), 2u);
    EXPECT_EQ(Rockets()[1]->attackPos, POS::Down);
}

TEST_F(Wave, DoesNothingWithoutABossFighting) {
    Start();
    // Four seconds would be enough for both lanes, had the boss been set to play.
    s.Seconds(4);
    EXPECT_FALSE(up->activeSelf());
    EXPECT_TRUE(Rockets().empty());
}

TEST_F(Wave, EndsWhenTheBossIsShotDown) {
    s.boss->Play(true);
    s.Frame();
    Start();
    // At 1 s the first rocket is out and the wave is in its interval, so the boss goes down
    // between the two lanes.
    s.Seconds(1);
    s.boss->TakeDamage(1000, {}, nullptr);
    s.Seconds(3);
    EXPECT_EQ(Rockets().size(), 1u);
    EXPECT_FALSE(down->activeSelf());
}

}  // namespace
}  // namespace dw
