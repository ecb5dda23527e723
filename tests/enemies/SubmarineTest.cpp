/*
 * Runs the submarine boss through stretches of its fight and checks its approach, patrol, lane
 * scripts, volleys, beam, damage, death and withdrawal. The usual path is that a callback given to
 * BossScene sets the boss's fields, Play(true) starts the fight, the scene is stepped by frames or
 * seconds, and the boss's state is read. Strikes are not observed directly in the lane tests but
 * inferred from steps of the script counter. Many expected values depend on 60 frames a second and
 * on the boss's speeds, so a change to either moves the sampling points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "audio/SoundManager.hpp"
#include "session/GlobalValue.hpp"
#include "support/BossScene.hpp"

namespace dw {
namespace {

using test::BossScene;
constexpr float kFrame = 1.0f / 60;

// The lane nearest the boss's height.
POS LaneOf(const Submarine& boss) {
    // Ties go to the lower lane, as both comparisons are strict: halfway between Up and Middle
    // reads as Middle, halfway between Middle and Down as Down.
    float y = boss.transform().position().y;
    float up = std::fabs(y - boss.UpPoint.y), middle = std::fabs(y - boss.MiddlePoint.y),
          down = std::fabs(y - boss.DownPoint.y);
    return up < middle && up < down ? POS::Up : middle < down ? POS::Middle : POS::Down;
}

// The lanes at which the boss struck, read from each step of its lane-script
// counter (so scripts of two lanes or more), over so many seconds of its fight.
std::vector<POS> Strikes(BossScene& s, float seconds) {
    std::vector<POS> struck;
    // Starting from the present counter rather than 0 lets a test call this again in the middle of
    // a fight.
    int counter = s.boss->currentPOScounter;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        s.Frame();
        const AttackOrder* order = s.boss->CurrentAttackOrder();
        int length = order ? static_cast<int>(order->AttackPosition.size()) : 0;
        int now = s.boss->currentPOScounter;
        // A strike moves the counter on by one or wraps it from the last lane to 0: with {Up,
        // Down}, 0 to 1 and 1 to 0 both count. A one-lane script wraps from 0 to 0 and shows
        // nothing here. A counter of 3 reset to 0 under a two-lane script matches neither test, so
        // the reset is not taken for a strike.
        if (now == counter + 1 || (now == 0 && counter == length - 1 && length > 1)) struck.push_back(LaneOf(*s.boss));
        counter = now;
    }
    return struck;
}

struct ScriptCase {
    const char* name;
    AttackType type;
    std::vector<POS> script;
    float seconds;
    std::vector<POS> struck;
};
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class LaneScript : public ::testing::TestWithParam<ScriptCase> {};

// From the Middle lane the boss rises first: Up after about 3 s, then a lane every 3 s.
TEST_P(LaneScript, StrikesOnlyAtTheScriptsNextLane) {
    const ScriptCase& c = GetParam();
    BossScene s([&](Submarine& b) {
        b.firstShowPos = Submarine::FirstShowPosition::Middle;
        b.attackOrders = {BossScene::Order(c.type, c.script)};
    });
    // The shield goes up before the fight because beams and rockets keep coming during the long
    // run.
    s.combat.player->ActiveShield(100);
    s.boss->Play(true);
    EXPECT_EQ(Strikes(s, c.seconds), c.struck);
}

using enum POS;
// In 19 s the boss reaches Up at about 3 s, Middle at 6, Down at 9, Middle at 12, Up at 15 and
// Middle at 18. So {Middle, Middle} strikes at 6, 12 and 18, while {Up, Middle, Down} lets the
// Middle at 12 pass, since its next lane is Up again. The Middle script names its lane twice
// because a single lane would not move the counter visibly.
const ScriptCase kScripts[] = {
    {"BeamAtEveryMiddleCrossingBothWays", AttackType::Laser, {Middle, Middle}, 19, {Middle, Middle, Middle}},
    {"VolleysAtUpThenDown", AttackType::Rocket, {Up, Down}, 19, {Up, Down, Up}},
    {"PassesOverLanesOutOfTurn", AttackType::Laser, {Up, Middle, Down}, 19, {Up, Middle, Down, Up, Middle}},
    {"AnEmptyScriptStrikesNothing", AttackType::Laser, {}, 19, {}},
};
INSTANTIATE_TEST_SUITE_P(Boss, LaneScript, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

// Two seconds of approach are checked frame by frame. offset2 is the boss's distance from the
// camera, which shrinks until it rests at 6; the lane script must stay untouched while that
// distance is above closeDistanceRocket.
TEST(BossTest, ApproachesFromOffScreenHoldingItsHeightAndStrikesOnlyWhenClose) {
    BossScene s([](Submarine& b) { b.attackOrders = {BossScene::Order(AttackType::Laser, {Up, Down})}; });
    s.boss->Play(true);
    EXPECT_EQ(s.world.FindObjectOfType<GameManager>()->session.boss.get(), s.boss);
    // Starts far below the lanes so that the first frame's height replaces it.
    float highest = -100;
    bool turned = false;
    for (int i = 0; i < 120; ++i) {
        s.Frame();
        const Vector3 at = s.boss->transform().position();
        ASSERT_NEAR(at.x, s.CameraX() + s.boss->offset2, 1e-3f);
        // Off screen (right of the view's edge, 8.9 units from the centre) it keeps its height.
        if (s.boss->offset2 > 8.9f) {
            EXPECT_FLOAT_EQ(at.y, s.boss->UpPoint.y);
        }
        if (s.boss->offset2 > s.boss->closeDistanceRocket) {
            EXPECT_TRUE(s.boss->isMovingUp) << "it turns down only once it is close";
            EXPECT_EQ(s.boss->currentPOScounter, 0) << "no strike before it is close";
        }
        if (!s.boss->isMovingUp) turned = true;
        highest = std::max(highest, at.y);
    }
    EXPECT_TRUE(turned);
    EXPECT_FLOAT_EQ(s.boss->offset2, 6);
    EXPECT_GT(highest, s.boss->UpPoint.y) << "in view but still far, it rose above the top lane";
    EXPECT_EQ(s.boss->currentPOScounter, 1) << "the top lane was struck once it was close";
}

TEST(BossTest, FacingLeftTheBossFightsFromTheLeftAndFiresRight) {
    BossScene s([](Submarine& b) {
        AttackOrder order = BossScene::Order(AttackType::Rocket, {Up});
        b.attackOrders = {order};
        // The player is turned before Play, so the boss finds it facing left when the fight
        // starts.
        GameManager::Instance->session.player.get()->transform().SetLocalScale({-1, 1, 1});
    });
    s.boss->Play(true);
    s.Seconds(1.3f);
    // The mirror of the usual resting place: 6 units left of the camera instead of 6 to the right.
    EXPECT_NEAR(s.boss->transform().position().x, s.CameraX() - 6, 1e-3f);
    EXPECT_FALSE(s.body->flipX);
    EXPECT_LT(s.beamHolder->transform().localScale().x, 0);
    std::vector<Rocket*> rockets = s.world.FindObjectsOfType<Rocket>();
    // Asserted rather than expected, since the next line indexes the first rocket.
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_EQ(rockets[0]->direction, Vector2(1, 0));
}

struct VolleyCase {
    const char* name;
    RocketSpread spread;
    int rocketNumber;
    std::vector<int> volleys;  // rockets of each volley, in order
};
void PrintTo(const VolleyCase& c, std::ostream* os) { *os << c.name; }

class Volleys : public ::testing::TestWithParam<VolleyCase> {};

// The boss strikes at the top lane as it arrives: warning, then the volleys every 0.2 s.
TEST_P(Volleys, FollowTheirWarningWithTheirRockets) {
    const VolleyCase& c = GetParam();
    BossScene s([&](Submarine& b) {
        AttackOrder order = BossScene::Order(AttackType::Rocket, {Up});
        order.rocketSpread = c.spread;
        order.rocketNumber = c.rocketNumber;
        order.rocketFireRate = 0.2f;
        // Half a second of warning is 30 frames and a fire rate of 0.2 s is 12, so volleys are due
        // at frames 30, 42 and 54 after the warning, well within the 90 frames watched below.
        b.delayWarning = 0.5f;
        b.attackOrders = {order};
    });
    s.combat.player->ActiveShield(100);
    s.boss->Play(true);
    // Gives the warning up to 120 frames to appear; the assertion after the loop tells its arrival
    // from running out of time.
    int frame = 0;
    while (!s.warningL->activeSelf() && frame++ < 120) s.Frame();
    ASSERT_TRUE(s.warningL->activeSelf()) << "the boss on the right warns on its left side";
    EXPECT_FALSE(s.warningR->activeSelf());
    std::vector<int> volleys;
    std::vector<int> at;  // frames from the warning
    // Holds the highest number of rockets seen so far, so a rocket that disappears does not make
    // the remaining ones look new.
    int seen = 0;
    bool acted = false;
    for (int i = 1; i <= 90; ++i) {
        s.Frame();
        acted = acted || s.bodyAnimation->currentState() == "action";
        int now = s.RocketsInFlight();
        // A volley's size is the rise within one frame: totals of 5, 10 and 15 give {5, 5, 5}.
        // This needs the earlier rockets to be still in flight when the next volley leaves.
        if (now > seen) {
            volleys.push_back(now - seen);
            at.push_back(i);
        }
        seen = std::max(seen, now);
    }
    EXPECT_FALSE(s.warningL->activeSelf());
    EXPECT_EQ(volleys, c.volleys);
    // One frame of slack absorbs rounding of the times to frames. Without volleys the loop has
    // nothing to check.
    for (std::size_t v = 0; v < at.size(); ++v) EXPECT_NEAR(at[v], 30 + 12 * static_cast<int>(v), 1) << "volley " << v;
    EXPECT_TRUE(acted) << "the strike shows, volleys or not";
}

// The spread sets how many rockets leave together and rocketNumber how many volleys follow one
// another; with 0 volleys the warning and the action animation must still show.
const VolleyCase kVolleys[] = {
    {"OneRocket", RocketSpread::One, 1, {1}},
    {"ThreeVolleysOfFive", RocketSpread::Five, 3, {5, 5, 5}},
    {"TwoVolleysOfThree", RocketSpread::Three, 2, {3, 3}},
    {"NoVolleysStillWarns", RocketSpread::Five, 0, {}},
};
INSTANTIATE_TEST_SUITE_P(Boss, Volleys, ::testing::ValuesIn(kVolleys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BossTest, AVolleyOfFiveFansOutAsWrittenNotNormalised) {
    BossScene s([](Submarine& b) {
        AttackOrder order = BossScene::Order(AttackType::Rocket, {Up});
        order.rocketSpread = RocketSpread::Five;
        b.attackOrders = {order};
    });
    s.combat.player->ActiveShield(100);
    s.boss->Play(true);
    s.Seconds(1.3f);
    std::vector<Vector2> directions;
    for (Rocket* r : s.world.FindObjectsOfType<Rocket>()) directions.push_back(r->direction);
    // The outer directions are shorter than one unit: (-0.8, 0.2) has a length of about 0.82 and
    // (-0.8, 0.5) about 0.94. Normalising them would change these values. The order of the rockets
    // matters too, as whole vectors are compared.
    const std::vector<Vector2> fan{{-1, 0}, {-0.8f, 0.2f}, {-0.8f, -0.2f}, {-0.8f, 0.5f}, {-0.8f, -0.5f}};
    EXPECT_EQ(directions, fan);
}

TEST(BossTest, AnOrderWithoutARocketWarnsOfNothingButWalksItsScript) {
    BossScene s([](Submarine& b) {
        b.firstShowPos = Submarine::FirstShowPosition::Middle;
        b.timeAttackMin = b.timeAttackMax = 100;  // no engagement warning in the way
        b.attackOrders = {BossScene::Order(AttackType::Rocket, {Up, Down})};
    });
    // Removed once the scene is built but before Play, so the whole fight runs without a rocket to
    // launch.
    s.boss->attackOrders[0].Rocket = nullptr;
    s.boss->Play(true);
    bool warned = false;
    // Ten seconds from the Middle lane take in Up at about 3 s and Down at about 9 s, so the
    // counter goes from 0 to 1 and back to 0.
    for (int i = 0; i < 60 * 10; ++i) {
        s.Frame();
        warned = warned || s.warningL->activeSelf();
    }
    EXPECT_FALSE(warned);
    EXPECT_EQ(s.RocketsInFlight(), 0);
    EXPECT_EQ(s.boss->currentPOScounter, 0) << "Up then Down were walked";
}

TEST(BossTest, OrdersChangeInSequenceEachAfterItsTime) {
    BossScene s([](Submarine& b) {
        for (RocketSpread spread : {RocketSpread::One, RocketSpread::Three, RocketSpread::Five}) {
            AttackOrder order = BossScene::Order(AttackType::Rocket, {}, 1);
            order.rocketSpread = spread;
            // A value no spread yields, so an order that was never chosen would still show 99 at
            // the end.
            order.spreadRocket = 99;
            b.attackOrders.push_back(order);
        }
    });
    s.boss->Play(true);
    std::vector<int> orders;
    for (int i = 0; i < 4; ++i) {
        // Read before the second passes, so the samples fall at the start, then after 1, 2 and 3
        // s; the fourth shows the wrap from the last order to the first.
        orders.push_back(s.boss->currentOrder);
        s.Seconds(1);
    }
    EXPECT_EQ(orders, (std::vector<int>{0, 1, 2, 0}));
    std::vector<int> spreads;
    for (const AttackOrder& o : s.boss->attackOrders) spreads.push_back(o.spreadRocket);
    EXPECT_EQ(spreads, (std::vector<int>{1, 3, 5})) << "each order's rockets per volley are set when it is chosen";
}

std::vector<int> RandomOrders(std::uint64_t seed) {
    BossScene s([](Submarine& b) {
        b.attackOrderRandom = true;
        b.attackOrders.assign(3, BossScene::Order(AttackType::Rocket, {}, 0.5f));
    });
    // Seeded after the scene is built, so draws made while building cannot shift the sequence, and
    // before Play, so the fight's own draws follow the seed.
    s.world.random.Seed(seed);
    s.boss->Play(true);
    std::vector<int> orders;
    // The step equals the order time of 0.5 s, giving one sample for each choice.
    for (int i = 0; i < 40; ++i) {
        orders.push_back(s.boss->currentOrder);
        s.Seconds(0.5f);
    }
    return orders;
}

TEST(BossTest, RandomOrdersStayInRangeMayRepeatAndFollowTheSeed) {
    std::vector<int> orders = RandomOrders(3);
    bool repeated = false;
    for (std::size_t i = 0; i < orders.size(); ++i) {
        EXPECT_GE(orders[i], 0);
        EXPECT_LT(orders[i], 3);
        // A repeat means the same order twice running. With even odds among three orders, 39
        // neighbouring pairs without one would be a chance of about one in seven million.
        repeated = repeated || (i > 0 && orders[i] == orders[i - 1]);
    }
    EXPECT_TRUE(repeated);
    // A second scene with the same seed must give the same choices in the same order.
    EXPECT_EQ(RandomOrders(3), orders);
}

// The first order's script is four lanes long; the second order, one lane
// long, comes in with the counter at 3, past its end: it starts from its first lane.
TEST(BossTest, ACounterPastTheNewScriptsEndStartsItOver) {
    BossScene s([](Submarine& b) {
        b.firstShowPos = Submarine::FirstShowPosition::Middle;
        b.attackOrders = {BossScene::Order(AttackType::Laser, {Up, Middle, Down, Middle}, 10),
                          BossScene::Order(AttackType::Laser, {Up, Down})};
    });
    s.combat.player->ActiveShield(100);
    s.boss->Play(true);
    // Up, Middle and Down fall at about 3, 6 and 9 s, leaving the counter at 3 when the first
    // order's 10 s run out, before Middle comes round again at 12.
    EXPECT_EQ(Strikes(s, 10), (std::vector<POS>{Up, Middle, Down}));
    ASSERT_EQ(s.boss->currentOrder, 1);
    ASSERT_EQ(s.boss->currentPOScounter, 3);
    EXPECT_EQ(s.boss->NextScriptedLane()->attackPOS, Up);
    // The patrol goes on from where it was: Middle at about 12 s is passed over because the script
    // now wants Up, which is struck at about 15 s. Down lies beyond this window, so the counter
    // stops at 1.
    EXPECT_EQ(Strikes(s, 6), (std::vector<POS>{Up}));
    EXPECT_EQ(s.boss->currentPOScounter, 1);
}

// With no orders CurrentAttackOrder gives null, which movement must survive. After ten seconds the
// boss has to be more than one unit below the top lane.
TEST(BossTest, WithoutOrdersTheBossPatrolsButNeverStrikes) {
    BossScene s;
    s.combat.player->ActiveShield(100);
    s.boss->Play(true);
    s.Seconds(10);
    EXPECT_EQ(s.boss->CurrentAttackOrder(), nullptr);
    EXPECT_EQ(s.boss->currentPOScounter, 0);
    EXPECT_FALSE(s.beam->Active());
    EXPECT_EQ(s.RocketsInFlight(), 0);
    EXPECT_LT(s.boss->transform().position().y, s.boss->UpPoint.y - 1) << "it still patrols";
}

TEST(BossTest, TheBeamChargesThenHurtsOnlyWhileItFiresInScaledTime) {
    BossScene s([](Submarine& b) {
        b.firstShowPos = Submarine::FirstShowPosition::Middle;
        // With no vertical speed the boss stays at the middle height, where its beam meets the
        // player, and the empty script leaves the manual FireLaser call as the source of the beam.
        b.movingYSpeed = 0;
        b.attackOrders = {BossScene::Order(AttackType::Laser, {})};
    });
    s.boss->Play(true);
    s.Seconds(1);
    s.boss->FireLaser();
    EXPECT_GT(s.combat.Effects(), 0u) << "the beam's sound";
    s.Seconds(0.3f);
    EXPECT_TRUE(s.beam->Active());
    EXPECT_FALSE(s.zone->activeInHierarchy()) << "still charging";
    // Seconds still steps frames while the time scale is 0, but the beam's own clock stands still.
    // In scaled time the beam is sampled 0.3 s after firing (charging), at 0.8 s (firing) and at 2
    // s (over).
    s.world.time.timeScale = 0;
    s.Seconds(2);
    EXPECT_FALSE(s.zone->activeInHierarchy()) << "a paused beam stands still";
    s.world.time.timeScale = 1;
    s.Seconds(0.5f);
    EXPECT_TRUE(s.beam->Firing());
    EXPECT_FLOAT_EQ(s.combat.player->currentHealth, 65) << "the beam crosses the submarine's lane";
    s.Seconds(1.2f);
    EXPECT_FALSE(s.zone->activeInHierarchy());
    EXPECT_FALSE(s.beam->Active());
}

// With less flashing asked for, the beam charges and fires without flicker, over the same times.
TEST(BossTest, TheCalmBeamHurtsOverTheSameTimes) {
    BossScene s([](Submarine& b) {
        b.firstShowPos = Submarine::FirstShowPosition::Middle;
        b.movingYSpeed = 0;
        b.attackOrders = {BossScene::Order(AttackType::Laser, {})};
    });
    // Set before the fight and the shot, so the beam takes its steady animation states. Samples at
    // 0.3 and 0.8 s match those of the plain beam test; by 1.8 s the beam must be gone.
    GlobalValue::ReducedFlashing(true);
    s.boss->Play(true);
    s.Seconds(1);
    s.boss->FireLaser();
    s.Seconds(0.3f);
    EXPECT_EQ(s.boss->Laser->currentState(), "charge_steady");
    EXPECT_FALSE(s.zone->activeInHierarchy());
    s.Seconds(0.5f);
    EXPECT_EQ(s.boss->Laser->currentState(), "fire_steady");
    EXPECT_TRUE(s.beam->Firing());
    s.Seconds(1);
    EXPECT_FALSE(s.beam->Active());
}

// Calls FireLaser after the same second of approach as the beam tests, but under a Rocket order:
// the order's type must hold the beam back.
TEST(BossTest, ARocketOrderNeverFiresTheBeam) {
    BossScene s([](Submarine& b) { b.attackOrders = {BossScene::Order(AttackType::Rocket, {})}; });
    s.boss->Play(true);
    s.Seconds(1);
    s.boss->FireLaser();
    s.Seconds(1);
    EXPECT_FALSE(s.beam->Active());
}

struct HitCase {
    const char* name;
    bool sprite;               // imageSprite set: a hit gives a blink of invulnerability
    std::vector<float> hits;   // seconds between hits of 30
    float healthAfter;
    bool dead;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class Hits : public ::testing::TestWithParam<HitCase> {};

TEST_P(Hits, HurtTheBossUnlessItBlinks) {
    const HitCase& c = GetParam();
    BossScene s([&](Submarine& b) {
        b.maxHealth = 90;
        if (!c.sprite) b.imageSprite = nullptr;
    });
    s.boss->Play(true);
    s.Frame();
    // The wait comes before its hit, so a first value of 0 strikes at once and later ones are gaps
    // from the hit before.
    for (float wait : c.hits) {
        s.Seconds(wait);
        s.boss->TakeDamage(30, {}, nullptr);
    }
    EXPECT_FLOAT_EQ(s.boss->currentHealth, c.healthAfter);
    EXPECT_EQ(s.boss->isDead, c.dead);
    EXPECT_EQ(s.boss->gameObject().activeSelf(), !c.dead);
    // A death leaves exactly one wreck, and a boss that is merely hurt leaves none.
    EXPECT_EQ(s.combat.Count("Wreck"), c.dead ? 1 : 0);
}

const HitCase kHits[] = {
    {"ASecondHitInsideTheBlinkIsIgnored", true, {0, 0.5f}, 60, false},
    {"WithoutASpriteEveryHitCounts", false, {0, 0.5f}, 30, false},
    {"AHitAfterTheBlinkCounts", true, {0, 2.1f}, 30, false},
    {"TheLastHealthPointsKillAtOnce", false, {0, 0.1f, 0.1f}, 0, true},
};
INSTANTIATE_TEST_SUITE_P(Boss, Hits, ::testing::ValuesIn(kHits),
                         [](const auto& info) { return std::string(info.param.name); });

// One hit of 60 leaves 0.4 of the health. Counted from that hit, the body is red at 0.1 s, white
// again at 0.3 s, in its damaged state at 0.8 s, and no longer blinking at 2.3 s.
TEST(BossTest, TheBlinkTintsTheBodyAndTheHealthFeedsTheAnimation) {
    BossScene s;
    s.boss->Play(true);
    s.Frame();
    s.boss->TakeDamage(60, {}, nullptr);
    s.Seconds(0.1f);
    EXPECT_EQ(s.body->color, Color::red());
    s.Seconds(0.2f);
    EXPECT_EQ(s.body->color, Color::white());
    EXPECT_FLOAT_EQ(s.bodyAnimation->GetFloat("health percent"), 0.4f);
    s.Seconds(0.5f);
    EXPECT_EQ(s.bodyAnimation->currentState(), "damaged") << "below half health the body shows its wounds";
    s.Seconds(1.5f);
    EXPECT_FALSE(s.boss->isBlinking);
}

TEST(BossTest, StopEndsABlinkSoTheBossCanBeHurtAgain) {
    BossScene s([](Submarine& b) { b.soundLaugh = {AudioClip::Load("music.wav")}; });
    s.boss->Play(true);
    s.Frame();
    s.boss->TakeDamage(30, {}, nullptr);
    s.Seconds(0.1f);
    ASSERT_TRUE(s.boss->isBlinking);
    // Taken after the hit, so sounds made by the damage are not mistaken for the laugh.
    std::size_t before = s.combat.Effects();
    s.boss->Stop();
    EXPECT_FALSE(s.boss->isBlinking);
    EXPECT_EQ(s.body->color, Color::white());
    EXPECT_GT(s.combat.Effects(), before) << "it laughs";
    s.boss->TakeDamage(30, {}, nullptr);
    // Two hits of 30 bring the health from 100 to 40. The second comes about 0.1 s after the first
    // and would be ignored if Stop had left the blink running.
    EXPECT_FLOAT_EQ(s.boss->currentHealth, 40);
    const int order = s.boss->currentOrder;
    s.Seconds(3);
    EXPECT_EQ(s.boss->currentOrder, order);
    // Stopping is not withdrawing: getClose stays set, whereas GoBack clears it.
    EXPECT_TRUE(s.boss->getClose);
}

TEST(BossTest, ItsFightMusicPlaysUntilItDiesThenTheLevelsAgain) {
    const AudioClip fight = AudioClip::Load("music_boss.ogg");
    BossScene s([&](Submarine& b) { b.fightMusic = fight; });
    SoundManager* sound = SoundManager::Instance;
    // The level's music is set to a different clip, so the return to it after the death can be
    // told from the fight music playing on.
    sound->musicsGame = AudioClip::Load("music_sea1.ogg");
    s.boss->Play(true);
    s.Frame();
    EXPECT_EQ(sound->musicSource()->clip, fight);
    s.boss->TakeDamage(1000, {}, nullptr);
    s.Frame();
    EXPECT_EQ(sound->musicSource()->clip, sound->musicsGame);
}

// A maximum of 0 must not lead to a division of 0 by 0: the result would be NaN, which equals
// nothing, and both comparisons would fail. The animator has to receive the same plain 0.
TEST(BossTest, HealthPercentReadsZeroWithoutAPositiveMaximum) {
    BossScene s([](Submarine& b) { b.maxHealth = 0; });
    s.Frame();
    EXPECT_EQ(s.boss->HealthPercent(), 0);
    EXPECT_EQ(s.bodyAnimation->GetFloat("health percent"), 0);
}

TEST(BossTest, RocketsInFlightOutliveTheBoss) {
    BossScene s([](Submarine& b) { b.attackOrders = {BossScene::Order(AttackType::Rocket, {Up})}; });
    s.combat.player->ActiveShield(100);
    s.boss->Play(true);
    s.Seconds(1.2f);
    // Makes sure a rocket is in the air before the boss dies; otherwise the count afterwards would
    // prove nothing.
    ASSERT_EQ(s.RocketsInFlight(), 1);
    s.boss->TakeDamage(1000, {}, nullptr);
    s.Frame();
    EXPECT_EQ(s.RocketsInFlight(), 1);
}

TEST(BossTest, ABossThatFinishesTheGameCarriesTheGateUntilItDies) {
    BossScene s([](Submarine& b) {
        b.finishGame = true;
        b.attackOrders = {BossScene::Order(AttackType::Laser, {})};
    });
    GameObject* gate = s.combat.scene.gate;
    s.boss->Play(true);
    for (int i = 0; i < 180; ++i) {
        // Moved in the boss's frame, before the boss moves on.
        const Vector3 boss = s.boss->transform().position();
        s.Frame();
        // The gate is compared with where the boss stood before this frame, 5 units to its right,
        // so it trails the boss by one frame's movement.
        ASSERT_EQ(gate->transform().position(), boss + Vector3(5, 0, 0)) << "frame " << i;
    }
    s.boss->TakeDamage(1000, {}, nullptr);
    // Noted straight after the fatal hit, so the gate must stop at once and not drift during the
    // next second.
    const Vector3 left = gate->transform().position();
    s.Seconds(1);
    EXPECT_EQ(gate->transform().position(), left);
}

// The counterpart of the test above: without finishGame the gate keeps the place the scene gave
// it.
TEST(BossTest, ABossThatDoesNotFinishTheGameLeavesTheGateBe) {
    BossScene s;
    s.boss->Play(true);
    s.Seconds(1);
    EXPECT_EQ(s.combat.scene.gate->transform().position(), Vector3(200, 0, 0));
}

TEST(BossTest, WithdrawnTheBossDriftsOutAndCannotBeHit) {
    BossScene s([](Submarine& b) { b.attackOrders = {BossScene::Order(AttackType::Laser, {Up})}; });
    s.boss->Play(true);
    // Long enough for the boss to come close and begin its strike at the top lane, so the
    // withdrawal also has to switch the beam's object off.
    s.Seconds(1);
    s.boss->GoBack();
    s.Seconds(1);
    // After a second the boss rests exactly at 15, outside the view.
    EXPECT_FLOAT_EQ(s.boss->offset2, 15);
    EXPECT_FALSE(s.boss->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_FALSE(s.beam->gameObject().activeSelf());
    // The return is a coroutine and has to be started on the boss; the 2.1 s below cover its wait
    // and the first few frames of the new approach.
    s.boss->StartCoroutine(s.boss->BackupCo());
    s.Seconds(2.1f);
    EXPECT_TRUE(s.boss->getClose);
    EXPECT_TRUE(s.boss->GetComponent<BoxCollider2D>()->enabled());
    // Five frames at 10 units a second cover about 0.83, which puts the boss near 11.17. The
    // tolerance of 0.5 allows three frames either way.
    EXPECT_NEAR(s.boss->offset2, 12 - 10 * kFrame * 5, 0.5f) << "back to its approach from 12";
}

}  // namespace
}  // namespace dw
