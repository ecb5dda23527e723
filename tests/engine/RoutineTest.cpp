/*
 * Tests coroutines and delayed calls by name against exact frame numbers. A Timed behaviour logs
 * each step with the frame count, and the tests start its routines, step the world by hand and
 * compare logs. Caller does the same for Invoke with plain counters. The first frame has number 0,
 * and a routine runs at once up to its first wait, so a step logged before any frame also reads
 * @0. Time scale, stopping, disabling and destroying are then varied around these waits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"

namespace dw {
namespace {

// Routines that log their steps with the frame on which they ran.
class Timed : public Behaviour {
public:
    std::vector<std::string> log;

    // During the third frame Mark("real") adds "real@2".
    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(time().frameCount())); }

    Routine Scaled(float seconds) {
        Mark("begin");
        co_await WaitForSeconds{seconds};
        Mark("end");
    }
    Routine Unscaled(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        Mark("real");
    }
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await NextFrame{};
            Mark("tick");
        }
    }
    // Goes on when the other routine finishes and also when it is stopped, so "joined" does not
    // prove that the other one completed.
    Routine Waiter(RoutineHandle other) {
        co_await WaitForRoutine{other};
        Mark("joined");
    }
    Routine StopsItself() {
        Mark("before");
        // The routine is still executing here. It runs on to the co_await, and from there it is
        // not resumed.
        StopAllCoroutines();
        co_await NextFrame{};
        Mark("never");
    }
    Routine Deactivates() {
        co_await NextFrame{};
        gameObject().SetActive(false);
        Mark("still runs to its next wait");
        co_await NextFrame{};
        Mark("never");
    }
};

// Members are initialised in order, so world exists before the object and behaviour made from it.
struct Fixture {
    World world;
    GameObject* object = world.CreateObject("timed");
    Timed* timed = object->AddComponent<Timed>();
    void Frames(int n, float seconds = 0.1f) {
        for (int i = 0; i < n; ++i) world.Frame(seconds);
    }
};

TEST(RoutineTest, ScaledWaitStandsStillAtTimeScaleZero) {
    Fixture f;
    f.timed->StartCoroutine(f.timed->Scaled(0.25f));
    f.Frames(2);  // 0.2 s
    f.world.time.timeScale = 0;
    f.Frames(10);
    EXPECT_EQ(f.timed->log, (std::vector<std::string>{"begin@0"}));
    f.world.time.timeScale = 1;
    f.Frames(1);
    // Frames 0 and 1 give 0.2 s and frames 2 to 11 add nothing. Frame 12 brings 0.3 s, past the
    // 0.25 s wait.
    EXPECT_EQ(f.timed->log, (std::vector<std::string>{"begin@0", "end@12"}));
}

TEST(RoutineTest, RealtimeWaitIgnoresTheTimeScale) {
    Fixture f;
    f.world.time.timeScale = 0;
    f.timed->StartCoroutine(f.timed->Unscaled(0.25f));
    f.Frames(3);
    // The third frame, number 2, reaches 0.3 s of real time although scaled time has not moved.
    EXPECT_EQ(f.timed->log, (std::vector<std::string>{"real@2"}));
}

TEST(RoutineTest, ZeroWaitStartedInUpdateResumesNextFrame) {
    Fixture f;
    f.Frames(1);
    f.timed->StartCoroutine(f.timed->Scaled(0));
    f.timed->StartCoroutine(f.timed->Frames(2));
    f.Frames(2);
    // Both routines start after frame 0 has run, when the count is already 1. Even a wait of zero
    // then lasts until frame 2, the same as NextFrame.
    EXPECT_EQ(f.timed->log, (std::vector<std::string>{"begin@1", "end@2", "tick@2"}));
}

TEST(RoutineTest, WaitForRoutineResumesWhenTheOtherEndsOrStops) {
    Fixture f;
    RoutineHandle ticking = f.timed->StartCoroutine(f.timed->Frames(3));
    f.timed->StartCoroutine(f.timed->Waiter(ticking));
    RoutineHandle slow = f.timed->StartCoroutine(f.timed->Scaled(100));
    f.timed->StartCoroutine(f.timed->Waiter(slow));
    f.Frames(4);
    f.timed->StopCoroutine(slow);
    f.Frames(1);
    // The last tick and the first join share frame 3. The slow routine is stopped between frames,
    // so its waiter joins in the next one, frame 4.
    EXPECT_EQ(f.timed->log, (std::vector<std::string>{"begin@0", "tick@1", "tick@2", "tick@3", "joined@3", "joined@4"}));
    EXPECT_EQ(f.world.routines().RunningCount(f.timed), 0);
}

TEST(RoutineTest, StoppingAndDeactivationEndRoutines) {
    Fixture f;
    f.timed->StartCoroutine(f.timed->StopsItself());
    f.timed->StartCoroutine(f.timed->Deactivates());
    f.Frames(3);
    f.object->SetActive(true);
    f.Frames(3);
    // The second routine wakes in frame 1, switches its own object off and still logs once more
    // before its next wait ends it for good.
    EXPECT_EQ(f.timed->log, (std::vector<std::string>{"before@0", "still runs to its next wait@1"}));
    EXPECT_EQ(f.world.routines().RunningCount(f.timed), 0) << "reactivation does not bring routines back";
}

TEST(RoutineTest, DisablingTheBehaviourStopsItsRoutinesAndRefusesNewOnes) {
    Fixture f;
    f.timed->StartCoroutine(f.timed->Frames(5));
    f.Frames(2);
    f.timed->SetEnabled(false);
    // Starting on a disabled behaviour gives back a handle that tests false, and the passed
    // routine does not run.
    EXPECT_FALSE(f.timed->StartCoroutine(f.timed->Frames(1)));
    f.Frames(3);
    EXPECT_EQ(f.timed->log, (std::vector<std::string>{"tick@1"}));
}

TEST(RoutineTest, RoutinesAndDelayedCallsMayStartInAwake) {
    struct Early : Timed {
        void Awake() override {
            StartCoroutine(Frames(1));
            Invoke("Mark", 0);
        }
        void Note() { Mark("called"); }
        // Binds the name "Mark" to Note, so Invoke("Mark", 0) logs "called" and not the text of
        // the inherited Mark, which takes an argument.
        static void Reflect(TypeBuilder<Early>& t) { t.Method("Mark", &Early::Note); }
    };
    World world;
    auto* early = world.CreateObject("early")->AddComponent<Early>();
    world.Frame(0.1f);
    world.Frame(0.1f);
    // Awake runs before frame 0, yet neither the routine nor the call with zero delay fires in
    // that frame; both wait for frame 1.
    EXPECT_EQ(early->log, (std::vector<std::string>{"tick@1", "called@1"}));
}

TEST(RoutineTest, DestroyedOwnerFreesItsRoutines) {
    Fixture f;
    f.timed->StartCoroutine(f.timed->Scaled(10));
    f.world.Destroy(f.object);
    f.Frames(1);
    EXPECT_EQ(f.world.objectCount(), 0u);
    f.Frames(200);  // a resumed routine of a freed owner would crash here (and under the sanitizer)
}

// Delayed calls by name.
class Caller : public Behaviour {
public:
    int pings = 0;
    int pongs = 0;
    void Ping() { ++pings; }
    void Pong() { ++pongs; }
    // Invoke and SendMessageUpwards find methods by these registered strings, not by the C++
    // names.
    static void Reflect(TypeBuilder<Caller>& t) { t.Method("Ping", &Caller::Ping).Method("Pong", &Caller::Pong); }
};

TEST(InvokeTest, RunsOnceAfterTheDelayInScaledTime) {
    World world;
    auto* c = world.CreateObject("c")->AddComponent<Caller>();
    c->Invoke("Ping", 0.3f);
    EXPECT_TRUE(c->IsInvoking("Ping"));
    EXPECT_FALSE(c->IsInvoking("Pong"));
    // Two frames make 0.2 s of the 0.3 s delay. The ten paused frames add nothing, and the five
    // after them leave ample time for a second, unwanted call.
    for (int i = 0; i < 2; ++i) world.Frame(0.1f);
    world.time.timeScale = 0;
    for (int i = 0; i < 10; ++i) world.Frame(0.1f);
    EXPECT_EQ(c->pings, 0);
    world.time.timeScale = 1;
    for (int i = 0; i < 5; ++i) world.Frame(0.1f);
    EXPECT_EQ(c->pings, 1);
    EXPECT_FALSE(c->IsInvoking());
}

TEST(InvokeTest, RepeatsAndCancels) {
    World world;
    auto* c = world.CreateObject("c")->AddComponent<Caller>();
    // The first call comes after 0.1 s and the others 0.2 s apart.
    c->InvokeRepeating("Ping", 0.1f, 0.2f);
    c->Invoke("Pong", 0.1f);
    // Cancelling by name must leave the repeating Ping alone.
    c->CancelInvoke("Pong");
    for (int i = 0; i < 10; ++i) world.Frame(0.1f);  // calls at 0.1, 0.3, 0.5, 0.7, 0.9
    // Ten frames reach 1.0 s, and the sixth call would be due at 1.1 s.
    EXPECT_EQ(c->pings, 5);
    EXPECT_EQ(c->pongs, 0);
    c->CancelInvoke();
    for (int i = 0; i < 10; ++i) world.Frame(0.1f);
    EXPECT_EQ(c->pings, 5);
}

TEST(InvokeTest, DeactivationCancelsAndUnknownNamesAreIgnored) {
    World world;
    GameObject* o = world.CreateObject("c");
    auto* c = o->AddComponent<Caller>();
    // An unregistered name leaves nothing pending and raises no error.
    c->Invoke("NoSuchMethod", 0);
    EXPECT_FALSE(c->IsInvoking());
    c->Invoke("Ping", 0.1f);
    o->SetActive(false);
    // Switching the object on again must not bring the cancelled call back.
    o->SetActive(true);
    for (int i = 0; i < 5; ++i) world.Frame(0.1f);
    EXPECT_EQ(c->pings, 0);
}

// The walk begins with leaf itself. The middle object has no Caller, so it must be passed over
// without ending the walk before root.
TEST(InvokeTest, SendMessageUpwardsReachesEveryAncestorWithTheMethod) {
    World world;
    GameObject* root = world.CreateObject("root");
    GameObject* child = world.CreateObject("child", root);
    GameObject* leaf = world.CreateObject("leaf", child);
    auto* onRoot = root->AddComponent<Caller>();
    auto* onLeaf = leaf->AddComponent<Caller>();
    leaf->SendMessageUpwards("Ping");
    leaf->SendMessageUpwards("Nobody");
    EXPECT_EQ(onRoot->pings, 1);
    EXPECT_EQ(onLeaf->pings, 1);
}

}  // namespace
}  // namespace dw
