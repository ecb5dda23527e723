/*
 * Drives waypoint movers, rotators and chasers through rendered frames and checks where they end
 * up. MakeMover wakes a mover whose waypoints are offsets from its start, and the tests then set
 * its mode before the first frame. Follow turns a run into a string of visited waypoints and a
 * count of end sounds, so a whole path can be compared at once. The expected numbers rest on 60
 * frames per second and a mover speed of 2 units per second, while the rotators turn by a fixed
 * angle per frame whatever its length.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/ChasingPlayer.hpp"
#include "enemies/MovingToPoints.hpp"
#include "enemies/RotateAround.hpp"
#include "engine/audio/AudioSource.hpp"
#include "session/GlobalValue.hpp"
#include "support/CombatScene.hpp"

namespace dw {
namespace {

struct Mover {
    MovingToPoints* mover = nullptr;
    AudioSource* source = nullptr;
    Vector3 at() const { return mover->transform().position(); }
};

// The waypoints and the source are set while the object is staged, so they are there when it
// wakes. With the default start of (0, 2), an offset of (2, 2) lies at (2, 4) in the world.
Mover MakeMover(test::CombatScene& s, std::vector<Vector3> waypoints, Vector3 start = {0, 2}) {
    GameObject* o = s.world().CreateStagedObject("Mover");
    o->transform().SetPosition(start);
    Mover m;
    m.source = o->AddComponent<AudioSource>();
    // Keeps the source silent on waking, so that a playing source can mean just one thing: the end
    // sound.
    m.source->playOnAwake = false;
    m.mover = o->AddComponent<MovingToPoints>();
    m.mover->localWaypoints = std::move(waypoints);
    m.mover->ASource = m.source;
    m.mover->soundEndPoint = s.tone;
    s.world().Awaken(*o);
    return m;
}

// Each rendered frame: the label of the waypoint the mover sits on (if any), and whether the end sound started.
struct Trace {
    std::string visits;
    int endSounds = 0;
};

// Takes the waypoints in world space, unlike MakeMover, and labels them A, B, C by index.
Trace Follow(test::CombatScene& s, const Mover& m, const std::vector<Vector3>& world, float seconds) {
    Trace t{"A"};  // where it starts
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
        s.Frame();
        if (m.source->isPlaying()) {
            ++t.endSounds;
            // Stopping the sound at once makes one start count once, and lets the next end be
            // noticed even if the tone would still be playing.
            m.source->Stop();
        }
        for (std::size_t i = 0; i < world.size(); ++i) {
            // The tolerance is far below the 1/30 unit the mover covers in a frame, so a visit is
            // noted when a frame ends on the waypoint, not when it merely passes near.
            if (Vector3::Distance(m.at(), world[i]) < 1e-3f) {
                char label = static_cast<char>('A' + i);
                // A label is added when it differs from the last one, so resting on a waypoint
                // over many frames counts as one visit.
                if (t.visits.empty() || t.visits.back() != label) t.visits += label;
            }
        }
    }
    return t;
}

struct PathCase {
    const char* name;
    bool cyclic;
    bool isLoop;
    float seconds;
    const char* visits;
    int endSounds;
    bool enabledAfter;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class Paths : public ::testing::TestWithParam<PathCase> {};

// A, B and C two units apart at 2 units per second: a second per segment.
TEST_P(Paths, RunTheirWaypointsAsTheyAreSetUp) {
    const PathCase& c = GetParam();
    test::CombatScene s;
    Mover m = MakeMover(s, {{0, 0}, {2, 0}, {2, 2}});
    m.mover->cyclic = c.cyclic;
    m.mover->isLoop = c.isLoop;
    Trace t = Follow(s, m, {{0, 2}, {2, 2}, {2, 4}}, c.seconds);
    EXPECT_EQ(t.visits, c.visits);
    EXPECT_EQ(t.endSounds, c.endSounds);
    EXPECT_EQ(m.mover->enabled(), c.enabledAfter);
}

// Back and forth reaches B, C, B and A at 1, 2, 3 and 4 s, with sounds at C and A. The closed loop
// adds the diagonal from C to A, 2.83 units or 1.41 s, so a lap takes 3.41 s and the second ends
// at 6.83 s, just inside the 7 s. The mover that runs once disables itself at C.
const PathCase kPaths[] = {
    {"BackAndForthWithTheEndSoundAtBothEnds", false, true, 4.5f, "ABCBA", 2, true},
    {"OnceToTheEndThenHalts", false, false, 4.5f, "ABC", 1, false},
    {"CyclicRunsTheClosedLoopSilently", true, true, 7.0f, "ABCABCA", 0, true},
};
INSTANTIATE_TEST_SUITE_P(MovingToPoints, Paths, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

struct EaseCase {
    const char* name;
    float easeAmount;
    float tenth;  // share of the segment covered after a tenth of its time
};
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

class Easing : public ::testing::TestWithParam<EaseCase> {};

// The segment starts at x = 0 and is 4 long, so x / 4 is the share covered. After 12 and then 48
// more frames, 0.2 s and 1 s of its 2 s have passed.
TEST_P(Easing, CoversHalfTheSegmentInHalfItsTime) {
    const EaseCase& c = GetParam();
    test::CombatScene s;
    Mover m = MakeMover(s, {{0, 0}, {4, 0}});
    m.mover->easeAmount = c.easeAmount;
    s.Frame(12);  // 0.2 s of the 2 s segment
    EXPECT_NEAR(m.at().x / 4, c.tenth, 0.01f);
    s.Frame(48);
    EXPECT_NEAR(m.at().x / 4, 0.5f, 0.01f);
    EXPECT_NEAR(m.mover->Ease(0.5f), 0.5f, 1e-6f);
}

// An ease of 2 is expected to follow x³ / (x³ + (1 - x)³): at x = 0.1 that is 0.001 / 0.730, about
// 0.0014, against 0.1 at constant speed. At x = 0.5 both give 0.5.
const EaseCase kEases[] = {
    {"ZeroIsConstantSpeed", 0, 0.1f},
    {"TwoStartsSlowly", 2, 0.001f / (0.001f + 0.729f)},
    {"BelowZeroCountsAsZero", -3, 0.1f},
};
INSTANTIATE_TEST_SUITE_P(MovingToPoints, Easing, ::testing::ValuesIn(kEases),
                         [](const auto& info) { return std::string(info.param.name); });

// The segment takes 1 s and the rest 2 s, so the mover stands at x = 2 from 1 s to 3 s. The checks
// fall at about 1.13 s, 2.93 s and 3.33 s.
TEST(MovingToPointsTest, RestsAtEveryWaypointReachedButNotBeforeTheFirstSegment) {
    test::CombatScene s;
    Mover m = MakeMover(s, {{0, 0}, {2, 0}});
    m.mover->waitTime = 2;
    s.Frame(2);
    EXPECT_GT(m.at().x, 0) << "moves at once";
    s.Seconds(1.1f);
    EXPECT_NEAR(m.at().x, 2, 1e-4f);
    s.Seconds(1.8f);
    EXPECT_NEAR(m.at().x, 2, 1e-4f) << "resting at the end";
    s.Seconds(0.4f);
    EXPECT_LT(m.at().x, 2) << "and on its way back";
}

// The segment takes 0.5 s. The end reached with the switch off still plays, at volume 0; the one
// reached at 1 s, after the switch is turned on, plays at full volume.
TEST(MovingToPointsTest, TheEndSoundFollowsTheSoundSwitch) {
    test::CombatScene s;
    GlobalValue::isSound = false;
    Mover m = MakeMover(s, {{0, 0}, {1, 0}});
    s.Seconds(0.6f);
    EXPECT_TRUE(m.source->isPlaying());
    EXPECT_FLOAT_EQ(m.source->volume, 0);
    GlobalValue::isSound = true;
    s.Seconds(0.5f);
    EXPECT_FLOAT_EQ(m.source->volume, 1);
}

TEST(MovingToPointsTest, AFollowerSitsOnItsTargetFromItsFirstStep) {
    test::CombatScene s;
    GameObject* target = s.world().CreateObject("Target");
    target->transform().SetPosition({5, -1, 3});
    Mover m = MakeMover(s, {});
    m.mover->followTarget = &target->transform();
    s.Frame();
    // The whole position is compared, so the follower takes over the target's z of 3 as well.
    EXPECT_EQ(m.at(), target->transform().position());
    target->transform().SetPosition({6, 0});
    s.Frame();
    EXPECT_EQ(m.at(), target->transform().position());
}

// Paths that would divide by zero: a segment without length has no share to cover, and a time
// scale of 0 adds a step of no time. The NaN check catches a 0 / 0 even where the position happens
// to stay put.
struct StillCase {
    const char* name;
    std::vector<Vector3> waypoints;
    float timeScale;
};
void PrintTo(const StillCase& c, std::ostream* os) { *os << c.name; }

class StandsStill : public ::testing::TestWithParam<StillCase> {};

TEST_P(StandsStill, WithNowhereToGo) {
    const StillCase& c = GetParam();
    test::CombatScene s;
    Mover m = MakeMover(s, c.waypoints);
    s.world().time.timeScale = c.timeScale;
    s.Seconds(1);
    EXPECT_EQ(m.at(), Vector3(0, 2)) << "no step, and no division by a zero length";
    EXPECT_FALSE(std::isnan(m.mover->PercentBetweenWaypoints()));
}

INSTANTIATE_TEST_SUITE_P(MovingToPoints, StandsStill,
                         ::testing::Values(StillCase{"NoWaypointsAndNoTarget", {}, 1},
                                           StillCase{"OneWaypointReachesItsEndEveryStep", {{0, 0}}, 1},
                                           StillCase{"ASegmentOfNoLength", {{0, 0}, {0, 0}}, 1},
                                           StillCase{"ASegmentOfNoLengthWhilePaused", {{0, 0}, {0, 0}}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MovingToPointsTest, StepsPerFixedStepWhenAskedTo) {
    test::CombatScene s;
    Mover m = MakeMover(s, {{0, 0}, {10, 0}});
    m.mover->fixedUpdate = true;
    s.Frame();
    const float x0 = m.at().x;
    s.world().Frame(0.1f);  // one long frame: five fixed steps
    // Five fixed steps of 0.02 s at 2 units per second make 0.2 units. Measuring from x0 leaves
    // out whatever the first frame moved.
    EXPECT_NEAR(m.at().x - x0, 5 * 0.02f * 2, 1e-4f);
}

// Movers and rotators are told separately, and the frame after the notice is lifted must move both
// again. The angle falls because the rotator turns clockwise by default.
TEST(StopMovingTest, TheNoticeFreezesMoversAndRotatorsUntilItIsLifted) {
    test::CombatScene s;
    Mover m = MakeMover(s, {{0, 0}, {10, 0}});
    auto* spin = s.world().CreateObject("Spinner")->AddComponent<RotateAround>();
    s.Frame();
    m.mover->IOnStopMovingOn();
    spin->IOnStopMovingOn();
    const Vector3 at = m.at();
    const float angle = spin->transform().rotation();
    s.Seconds(1);
    EXPECT_EQ(m.at(), at);
    EXPECT_FLOAT_EQ(spin->transform().rotation(), angle);
    m.mover->IOnStopMovingOff();
    spin->IOnStopMovingOff();
    s.Frame();
    EXPECT_GT(m.at().x, at.x);
    EXPECT_LT(spin->transform().rotation(), angle);
}

// The speed is an angle per frame, and Clk or CClk decides the direction: Clk with -3 still gives
// -3 degrees, so two frames end at -6.
struct SpinCase {
    const char* name;
    RotateAround::Type type;
    float speed;
    float timeScale;
    float perFrame;  // degrees, counter-clockwise positive
};
void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.name; }

class Spins : public ::testing::TestWithParam<SpinCase> {};

TEST_P(Spins, TurnAFixedAnglePerFrame) {
    const SpinCase& c = GetParam();
    test::CombatScene s;
    auto* spin = s.world().CreateObject("Spinner")->AddComponent<RotateAround>();
    spin->rotateType = c.type;
    spin->speed = c.speed;
    s.world().time.timeScale = c.timeScale;
    s.world().Frame(1.0f / 60);
    s.world().Frame(1.0f / 20);  // a long frame turns it no further
    EXPECT_NEAR(spin->transform().rotation(), 2 * c.perFrame, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(RotateAround, Spins,
                         ::testing::Values(SpinCase{"ClockwiseIgnoresTheSign", RotateAround::Type::Clk, -3, 1, -3},
                                           SpinCase{"CounterClockwise", RotateAround::Type::CClk, 0.5f, 1, 0.5f},
                                           SpinCase{"NotWhilePaused", RotateAround::Type::Clk, 3, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Chaser {
    ChasingPlayer* chaser = nullptr;
    float x() const { return chaser->transform().position().x; }
};

Chaser MakeChaser(test::CombatScene& s, Vector3 at) {
    GameObject* o = s.world().CreateObject("Chaser");
    o->transform().SetPosition(at);
    return {o->AddComponent<ChasingPlayer>()};
}

// The catch-up point is x = -8, 8 units behind the camera at the origin. The first frame takes the
// chaser from -20 to -19.5, and the remaining 11.5 units need 23 steps of 0.5, the last one cut
// short if less is left.
TEST(ChasingPlayerTest, CatchesUpByAFixedStepThenRunsALittleFasterThanTheSubmarine) {
    test::CombatScene s;
    Chaser c = MakeChaser(s, {-20, 1, 4});
    s.Frame();
    EXPECT_FLOAT_EQ(c.chaser->finalSpeed, s.player->moveConstantSpeed + 1);
    EXPECT_FLOAT_EQ(c.chaser->finishPos.x, 10);
    int steps = 0;
    // The small margin ends the loop even if rounding leaves the chaser a hair short of -8.
    while (c.x() < -8 - 1e-4f) {
        float before = c.x();
        s.Frame();
        EXPECT_NEAR(c.x() - before, std::min(0.5f, -8 - before), 1e-4f);
        ++steps;
    }
    EXPECT_GE(steps, 23);
    // It was placed at z = 4, so the chase also brings it to the plane z = 0.
    EXPECT_FLOAT_EQ(c.chaser->transform().position().z, 0);
    float before = c.x();
    s.Frame();
    EXPECT_NEAR(c.x() - before, c.chaser->finalSpeed / 60, 1e-4f);
}

// At x = 9 it is still short of its finish at 10, so it moves, and one step of 0.5 back toward -8
// gives 8.5.
TEST(ChasingPlayerTest, OneFarAheadIsPulledBackTowardThePointBehindTheCamera) {
    test::CombatScene s;
    Chaser c = MakeChaser(s, {9, 0});
    s.Frame();
    EXPECT_NEAR(c.x(), 8.5f, 1e-4f);
}

TEST(ChasingPlayerTest, PastItsFinishItNeverMovesAgain) {
    test::CombatScene s;
    Chaser c = MakeChaser(s, {0, 0});
    c.chaser->finishPos.x = -1;
    // Moving the camera far ahead would give the chaser a long way to catch up, so standing still
    // can only come from its being past the finish.
    s.scene.camera->transform().SetPosition({40, 0, -10});
    s.Seconds(1);
    EXPECT_FLOAT_EQ(c.x(), 0);
}

}  // namespace
}  // namespace dw
