/*
 * Checks the parts of a world that rest on arithmetic: placements through a parent and child, the
 * active state inherited from a parent, the number of fixed steps taken from frame times, and the
 * ranges of the random draws. The transform tests start from one turned and scaled pair of
 * objects, so a mistake in the order of scale, turn and shift shows in the numbers. The step tests
 * run a counting component through whole frames and compare the total.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"

namespace dw {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Two root objects: a parent at (10, 5), turned 90 degrees and doubled in x and y, and a child 2
// units to its right. They are not linked yet, so each test chooses how to attach the child. The
// world is declared first because the initialisers of both pointers use it.
struct Hierarchy {
    World world;
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child");
    Hierarchy() {
        parent->transform().SetPosition({10, 5});
        parent->transform().SetRotation(90);
        parent->transform().SetLocalScale({2, 2, 1});
        child->transform().SetPosition({12, 5});
    }
};

TEST(TransformTest, ReparentingKeepsTheWorldPlacementWhenAsked) {
    Hierarchy h;
    h.child->transform().SetParent(&h.parent->transform(), true);
    ExpectNear(h.child->transform().position(), {12, 5});
    EXPECT_NEAR(h.child->transform().rotation(), 0, 1e-4f);
    ExpectNear(h.child->transform().lossyScale(), {1, 1, 1});
    ExpectNear(h.child->transform().localPosition(), {0, -1});  // 2 units right is 1 local unit down after the turn
    // The shift is along the world's axes. Along the parent's own turned axes it would have gone
    // up, and the child would end at (12, 6).
    h.parent->transform().Translate({1, 0});
    ExpectNear(h.child->transform().position(), {13, 5});
}

TEST(TransformTest, ReparentingKeepsTheLocalPlacementOtherwise) {
    Hierarchy h;
    h.child->transform().SetParent(&h.parent->transform(), false);
    ExpectNear(h.child->transform().localPosition(), {12, 5});
    // The local (12, 5) is doubled to (24, 10), turned to (-10, 24) and then shifted by the
    // parent's (10, 5), which gives (0, 29).
    ExpectNear(h.child->transform().position(), {10 - 10, 5 + 24});
    EXPECT_NEAR(h.child->transform().rotation(), 90, 1e-4f);
    h.child->transform().SetParent(nullptr, true);
    ExpectNear(h.child->transform().position(), {0, 29});
    EXPECT_EQ(h.world.roots().size(), 2u);
}

TEST(TransformTest, PointConversionsInvertEachOther) {
    Hierarchy h;
    Transform& t = h.parent->transform();
    Vector3 p{3, -4, 0};
    ExpectNear(t.InverseTransformPoint(t.TransformPoint(p)), p);
    ExpectNear(Vector3(t.right()), {0, 1});
    ExpectNear(Vector3(t.up()), {-1, 0});
}

TEST(TransformTest, VersionGrowsWhenAnAncestorMoves) {
    Hierarchy h;
    h.child->transform().SetParent(&h.parent->transform());
    h.child->transform().position();
    auto seen = h.child->transform().version();
    h.parent->transform().Rotate(10);
    EXPECT_NE(h.child->transform().version(), seen);
    h.child->transform().position();
    seen = h.child->transform().version();
    // Reading the parent must leave the child's version alone, or whoever compares versions to
    // detect movement would see a change where nothing moved.
    h.parent->transform().position();
    EXPECT_EQ(h.child->transform().version(), seen) << "reading does not count as a change";
}

TEST(TransformTest, MovingUnderAnInactiveParentDeactivates) {
    World world;
    GameObject* off = world.CreateObject("off");
    off->SetActive(false);
    GameObject* o = world.CreateObject("o");
    o->transform().SetParent(&off->transform());
    // The object's own flag stays set under the inactive parent; only the state in the hierarchy
    // drops, which is why detaching it is enough to bring it back.
    EXPECT_TRUE(o->activeSelf());
    EXPECT_FALSE(o->activeInHierarchy());
    o->transform().SetParent(nullptr);
    EXPECT_TRUE(o->activeInHierarchy());
}

struct StepCase {
    const char* name;
    float frameSeconds;
    int frames;
    float timeScale;
    int expectedSteps;
};

// GoogleTest finds this overload by its argument and prints the case's name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

class StepCounter : public Behaviour {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST_P(FixedSteps, AccumulateScaledTime) {
    const StepCase& c = GetParam();
    World world;
    auto* counter = world.CreateObject("c")->AddComponent<StepCounter>();
    world.time.timeScale = c.timeScale;
    for (int i = 0; i < c.frames; ++i) world.Frame(c.frameSeconds);
    EXPECT_EQ(counter->steps, c.expectedSteps);
}

// A fixed step is 0.02 s, so 60 frames of 1/60 s make 1 s and 50 steps, and half speed makes 25. A
// single 0.2 s frame has time for 10 steps but takes 8, and two frames of 1 s take 8 each, 16 in
// all.
const StepCase kStepCases[] = {
    {"FiftyStepsPerSecondAt60Fps", 1.0f / 60, 60, 1, 50},
    {"ExactFrames", 0.02f, 50, 1, 50},
    {"HalfSpeed", 1.0f / 60, 60, 0.5f, 25},
    {"PausedTakesNoSteps", 1.0f / 60, 60, 0, 0},
    {"SlowFrameIsCappedAtEightSteps", 0.2f, 1, 1, 8},
    {"LongFrameCountsAsAQuarterSecond", 1.0f, 2, 1, 16},
};

INSTANTIATE_TEST_SUITE_P(Time, FixedSteps, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimeTest, DeltaTimeInsideFixedUpdateIsTheFixedStep) {
    World world;
    struct Probe : Behaviour {
        float seen = 0;
        void FixedUpdate() override { seen = time().deltaTime(); }
    };
    auto* probe = world.CreateObject("p")->AddComponent<Probe>();
    // A frame of 0.05 s has room for two steps of 0.02 s. Inside them deltaTime reads the step,
    // and after the frame it must read the frame's own time again.
    world.Frame(0.05f);
    EXPECT_FLOAT_EQ(probe->seen, 0.02f);
    EXPECT_FLOAT_EQ(world.time.deltaTime(), 0.05f);
    EXPECT_EQ(world.time.frameCount(), 1);
}

TEST(RandomTest, DrawsStayInTheirRangesAndRepeatWithTheSeed) {
    Random a(42), b(42);
    bool sawLow = false, sawHighMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        // The whole-number range leaves out its upper end, while the float range below may reach
        // it. Both generators make the same draws in the same order, which keeps them in step.
        int n = a.Range(3, 7);
        ASSERT_EQ(n, b.Range(3, 7));
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 7);
        sawLow |= n == 3;
        sawHighMinusOne |= n == 6;
        float f = a.Range(-1.0f, 1.0f);
        ASSERT_EQ(f, b.Range(-1.0f, 1.0f));
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHighMinusOne);
    // With equal ends the range holds no number below its upper end, so the draw gives the lower
    // end back.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace dw
