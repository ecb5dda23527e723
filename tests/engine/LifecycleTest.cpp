/*
 * Pins down the order in which a World calls its behaviours, and what stays valid or findable
 * while objects are made, switched off and destroyed. Most order tests hang a Recorder on an
 * object, drive the world by hand with Frame, and compare the shared log with an exact list. The
 * later tests use counting behaviours, Ref handles and searches instead. Destroy is deferred: the
 * object runs on until the frame ends, so a test has to run a frame before it checks a removal.
 * Logs are declared before their world because its teardown still writes to them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.hpp"

namespace dw {
namespace {

// Writes every engine call it receives into a shared log as "name:Call".
class Recorder : public Behaviour {
public:
    // Null means the calls are not logged, which holds until a test sets it.
    std::vector<std::string>* log = nullptr;
    // Runs inside the engine call, so a test can change the world in the middle of a frame.
    std::function<void(Recorder&, const std::string&)> onCall;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Logs before running the callback, so whatever the callback sets off appears after the call
    // that caused it.
    void Note(const std::string& call) {
        if (log) log->push_back(gameObject().name + ":" + call);
        if (onCall) onCall(*this, call);
    }
};

struct LifecycleCase {
    const char* name;
    // A string that names no call, such as "never", keeps the action from running, which is why
    // that case can leave it null.
    const char* trigger;  // the call of "a" in which the action happens, in the first frame
    std::function<void(World&, Recorder&, std::vector<std::string>&)> action;
    std::vector<std::string> expected;  // the log of the first two frames, after a's own Awake/OnEnable
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

// Makes the object staged so that the log is in place before Awaken sends Awake and OnEnable; on a
// live object those two could come before the log is set.
Recorder* Spawn(World& world, const std::string& name, std::vector<std::string>& log, GameObject* parent = nullptr) {
    GameObject* o = world.CreateStagedObject(name, parent);
    auto* r = o->AddComponent<Recorder>();
    r->log = &log;
    world.Awaken(*o);
    return r;
}

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

// Runs one scenario: "a" is spawned, the action fires once at the trigger call, and two frames are
// compared with the expected log.
TEST_P(Lifecycle, CallsArriveInFrameOrderAndNeverTwice) {
    const LifecycleCase& c = GetParam();
    std::vector<std::string> log;  // outlives the world, which logs its teardown
    bool done = false;             // read by the callback during that teardown too
    World world;
    // The frames below last exactly as long as this step.
    world.time.fixedDeltaTime = 1.0f / 60;  // one fixed step per frame keeps the expected logs short
    Recorder* a = Spawn(world, "a", log);
    a->onCall = [&](Recorder& self, const std::string& call) {
        // The trigger comes round again in the second frame, so done limits the action to its
        // first occurrence.
        if (done || call != c.trigger) return;
        // Set before the action, so that calls which the action itself causes on "a" cannot start
        // it again.
        done = true;
        c.action(world, self, log);
    };
    // Drops a's Awake and OnEnable, which Spawn has already logged.
    log.clear();
    world.Frame(1.0f / 60);
    world.Frame(1.0f / 60);
    EXPECT_EQ(log, c.expected);
}

void CreateB(World& world, Recorder&, std::vector<std::string>& log) { Spawn(world, "b", log); }

// A frame runs Start, FixedUpdate, Update, LateUpdate, and pending Starts are run both before the
// fixed step and before Update. So b made in a's FixedUpdate starts in time for that frame's
// Update, while b made in Update gets no LateUpdate and starts in the next frame. Switching off
// takes effect at once, with OnDisable logged inside the call. Destroying lets the frame finish
// first, even for an object made and destroyed within one Start.
const LifecycleCase kCases[] = {
    {"NothingHappens", "never", nullptr,
     {"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate", "a:FixedUpdate", "a:Update", "a:LateUpdate"}},
    {"CreatedInStartStartsBeforeItsFirstUpdate", "Start", CreateB,
     {"a:Start", "b:Awake", "b:OnEnable", "b:Start", "a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update",
      "a:LateUpdate", "b:LateUpdate", "a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update", "a:LateUpdate",
      "b:LateUpdate"}},
    {"CreatedInFixedUpdateStartsBeforeUpdate", "FixedUpdate", CreateB,
     {"a:Start", "a:FixedUpdate", "b:Awake", "b:OnEnable", "b:Start", "a:Update", "b:Update", "a:LateUpdate",
      "b:LateUpdate", "a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}},
    {"CreatedInUpdateWaitsForTheNextFrame", "Update", CreateB,
     {"a:Start", "a:FixedUpdate", "a:Update", "b:Awake", "b:OnEnable", "a:LateUpdate", "b:Start", "a:FixedUpdate",
      "b:FixedUpdate", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}},
    {"DeactivatedInUpdateGetsNoLateUpdate", "Update",
     [](World&, Recorder& self, std::vector<std::string>&) { self.gameObject().SetActive(false); },
     {"a:Start", "a:FixedUpdate", "a:Update", "a:OnDisable"}},
    {"DisabledInFixedUpdateSkipsTheRestOfTheFrame", "FixedUpdate",
     [](World&, Recorder& self, std::vector<std::string>&) { self.SetEnabled(false); },
     {"a:Start", "a:FixedUpdate", "a:OnDisable"}},
    {"DestroyedInUpdateFinishesTheFrame", "Update",
     [](World& world, Recorder& self, std::vector<std::string>&) { world.Destroy(&self.gameObject()); },
     {"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}},
    {"DestroyedTwiceIsRemovedOnce", "Update",
     [](World& world, Recorder& self, std::vector<std::string>&) {
         // The second request falls on an object already marked, and the log must still hold a
         // single OnDisable and OnDestroy.
         world.Destroy(&self.gameObject());
         world.Destroy(&self.gameObject());
     },
     {"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}},
    {"CreatedAndDestroyedInStartIsNeverStarted", "Start",
     [](World& world, Recorder&, std::vector<std::string>& log) { world.Destroy(&Spawn(world, "b", log)->gameObject()); },
     {"a:Start", "b:Awake", "b:OnEnable", "b:Start", "a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update",
      "a:LateUpdate", "b:LateUpdate", "b:OnDisable", "b:OnDestroy", "a:FixedUpdate", "a:Update", "a:LateUpdate"}},
    {"ChildOfADeactivatedParentStops", "Start",
     [](World& world, Recorder& self, std::vector<std::string>& log) {
         // b is awake and enabled but has not started when its parent goes inactive. The parent's
         // OnDisable comes before the child's, and b gets no Start.
         Spawn(world, "b", log, &self.gameObject());
         self.gameObject().SetActive(false);
     },
     {"a:Start", "b:Awake", "b:OnEnable", "a:OnDisable", "b:OnDisable"}},
};

INSTANTIATE_TEST_SUITE_P(Scenarios, Lifecycle, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes one object through inactive, active, and off and on again. Awake waits for the first
// activation, and the second activation brings OnEnable but neither Awake nor Start.
TEST(LifecycleTest, AwakeRunsOnFirstActivationAndStartOnlyOnce) {
    std::vector<std::string> log;
    World world;
    // Three frames of 0.01 add up to 0.03, far below 1.
    world.time.fixedDeltaTime = 1;  // no fixed step in these short frames
    GameObject* o = world.CreateStagedObject("a");
    o->SetActive(false);
    o->AddComponent<Recorder>()->log = &log;
    world.Awaken(*o);
    world.Frame(0.01f);
    EXPECT_TRUE(log.empty()) << "an inactive object is not awoken";
    o->SetActive(true);
    world.Frame(0.01f);
    o->SetActive(false);
    o->SetActive(true);
    world.Frame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate",
                                             "a:OnDisable", "a:OnEnable", "a:Update", "a:LateUpdate"}));
}

// The object goes inactive inside its own Awake, so the engine must look at the active state again
// before going on to OnEnable.
TEST(LifecycleTest, DeactivatingInAwakeSkipsOnEnable) {
    std::vector<std::string> log;
    World world;
    GameObject* o = world.CreateStagedObject("a");
    auto* r = o->AddComponent<Recorder>();
    r->log = &log;
    r->onCall = [](Recorder& self, const std::string& call) {
        if (call == "Awake") self.gameObject().SetActive(false);
    };
    world.Awaken(*o);
    world.Frame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake"}));
}

TEST(LifecycleTest, ClosingTheWorldTearsEveryBehaviourDown) {
    std::vector<std::string> log;
    {
        // The inner scope ends the world while the log is still alive, so its teardown can be
        // checked afterwards.
        World world;
        Spawn(world, "a", log);
        GameObject* off = world.CreateObject("b");
        off->AddComponent<Recorder>()->log = &log;
        // b gets its OnDisable here, before the log is cleared, so closing the world owes it
        // OnDestroy alone.
        off->SetActive(false);
        world.Frame(0.01f);
        log.clear();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy", "b:OnDestroy"}));
}

// Destroying a parent marks its child at once, yet refs to object, component and transform stay
// usable until the frame has run.
TEST(LifecycleTest, RefsReadEmptyOnlyAfterTheFrameOfRemoval) {
    World world;
    GameObject* o = world.CreateObject("doomed");
    auto* child = world.CreateObject("child", o);
    auto* r = child->AddComponent<Recorder>();
    Ref<GameObject> object = o;
    Ref<Recorder> component = r;
    Ref<Transform> transform = &child->transform();
    world.Destroy(o);
    EXPECT_TRUE(object && component && transform) << "still valid until the end of the frame";
    EXPECT_TRUE(child->destroyed());
    world.Frame(0.01f);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(transform);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST(LifecycleTest, DelayedRemovalWaitsForScaledTime) {
    World world;
    Ref<GameObject> o = world.CreateObject("later");
    world.Destroy(o.get(), 0.5f);
    // 29 frames of 1/60 make about 0.483 s, just short of the 0.5 s delay.
    for (int i = 0; i < 29; ++i) world.Frame(1.0f / 60);
    EXPECT_TRUE(o);
    world.time.timeScale = 0;
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    EXPECT_TRUE(o) << "paused time does not count";
    world.time.timeScale = 1;
    world.Frame(1.0f / 60);
    // The second frame brings scaled time to 31/60, about 0.517 s. Stopping at 30/60 would leave
    // the result to float rounding.
    world.Frame(1.0f / 60);
    EXPECT_FALSE(o);
}

TEST(LifecycleTest, FindObjectsOfTypeSeesOnlyActiveObjects) {
    World world;
    world.CreateObject("a")->AddComponent<Recorder>();
    GameObject* hidden = world.CreateObject("b");
    hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    GameObject* parent = world.CreateObject("parent");
    // c is active itself but sits under an inactive parent, which must hide it just as b's own
    // switch does.
    world.CreateObject("c", parent)->AddComponent<Recorder>();
    parent->SetActive(false);
    auto found = world.FindObjectsOfType<Recorder>();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject().name, "a");
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), found[0]);
}

// Classes that define the per-frame calls in the ways a game does: directly,
// through a base class between them and Behaviour, privately, or not at all.
class CountsUpdates : public Behaviour {
public:
    int fixed = 0, updates = 0, late = 0;
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++late; }
};
class InheritsUpdates : public CountsUpdates {};
// Access is checked at compile time against the static type, so a private override still answers a
// virtual call made through Behaviour.
class HidesItsUpdate : public Behaviour {
public:
    int updates = 0;

private:
    void Update() override { ++updates; }
};
class DefinesNothing : public Behaviour {};

// Checks both that the calls arrive and that Defines reports them, since a call the engine
// believes undefined could be left out without notice.
TEST(LifecycleTest, EveryDefinedPerFrameCallArrivesHoweverTheClassDefinesIt) {
    World world;
    auto* direct = world.CreateObject("direct")->AddComponent<CountsUpdates>();
    auto* inherited = world.CreateObject("inherited")->AddComponent<InheritsUpdates>();
    auto* hidden = world.CreateObject("hidden")->AddComponent<HidesItsUpdate>();
    auto* none = world.CreateObject("none")->AddComponent<DefinesNothing>();
    // A frame exactly one fixed step long gives one FixedUpdate, so the three counters should
    // agree at 3.
    for (int i = 0; i < 3; ++i) world.Frame(world.time.fixedDeltaTime);
    // The braced list needs one common pointer type, hence the cast of the derived pointer.
    for (CountsUpdates* c : {direct, static_cast<CountsUpdates*>(inherited)}) {
        EXPECT_EQ(c->fixed, 3) << c->gameObject().name;
        EXPECT_EQ(c->updates, 3) << c->gameObject().name;
        EXPECT_EQ(c->late, 3) << c->gameObject().name;
    }
    EXPECT_EQ(hidden->updates, 3);
    // InheritsUpdates declares nothing itself, so the overrides have to be found through its base
    // class.
    EXPECT_TRUE(inherited->Defines(kUpdateCall | kLateUpdateCall | kFixedUpdateCall));
    EXPECT_TRUE(hidden->Defines(kUpdateCall));
    EXPECT_FALSE(none->Defines(kAllCalls));
    EXPECT_FALSE(direct->Defines(kTriggerCalls | kCollisionCalls));
}

TEST(LifecycleTest, ABehaviourDisabledAndEnabledAgainInOneFrameIsCalledOnce) {
    // Leaving a call list leaves a hole; coming back takes a new place at its end.
    World world;
    auto* a = world.CreateObject("a")->AddComponent<CountsUpdates>();
    auto* b = world.CreateObject("b")->AddComponent<CountsUpdates>();
    world.Frame(1.0f / 60);
    // a leaves and rejoins between two frames while b only leaves. If a's old place were still
    // live, a would be updated twice per frame.
    a->SetEnabled(false);
    a->SetEnabled(true);
    b->SetEnabled(false);
    world.Frame(1.0f / 60);
    world.Frame(1.0f / 60);
    // a ran in three frames, while b missed the last two.
    EXPECT_EQ(a->updates, 3);
    EXPECT_EQ(b->updates, 1);
    b->SetEnabled(true);
    world.Frame(1.0f / 60);
    EXPECT_EQ(a->updates, 4);
    EXPECT_EQ(b->updates, 2);
}

// Guards against a ref that compares addresses alone: second may land where first was, and the old
// refs must still read empty.
TEST(LifecycleTest, AReferenceToARemovedObjectStaysEmptyWhenItsMemoryIsUsedAgain) {
    World world;
    GameObject* first = world.CreateObject("first");
    auto* counter = first->AddComponent<CountsUpdates>();
    Ref<GameObject> object = first;
    Ref<CountsUpdates> component = counter;
    world.Frame(1.0f / 60);
    world.Destroy(first);
    world.Frame(1.0f / 60);
    // The object pool hands the freed memory out again (except in the sanitizer build).
    GameObject* second = world.CreateObject("second");
    auto* fresh = second->AddComponent<CountsUpdates>();
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    // Counts left over from the old component would show here if reused memory were not
    // constructed anew.
    EXPECT_EQ(fresh->updates, 0) << "a new behaviour starts from its defaults";
    world.Frame(1.0f / 60);
    EXPECT_EQ(fresh->updates, 1);
    EXPECT_EQ(world.Find("second"), second);
}

// Looks objects up by name and by type after each kind of change, so an index or cache behind the
// searches cannot go stale unnoticed.
TEST(LifecycleTest, SearchesFollowObjectsThroughRemovalsActivationAndWaking) {
    World world;
    GameObject* gone = world.CreateObject("gone");
    GameObject* stays = world.CreateObject("stays");
    GameObject* toggled = world.CreateObject("toggled");
    toggled->AddComponent<CountsUpdates>();
    world.Destroy(gone);
    world.Frame(1.0f / 60);  // the objects after the removed one move up the list
    EXPECT_EQ(world.Find("gone"), nullptr);
    EXPECT_EQ(world.Find("stays"), stays);
    toggled->SetActive(false);
    EXPECT_EQ(world.Find("toggled"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<CountsUpdates>(), nullptr);
    toggled->SetActive(true);
    EXPECT_EQ(world.Find("toggled"), toggled);
    GameObject* waiting = world.CreateStagedObject("waiting");
    auto* staged = waiting->AddComponent<CountsUpdates>();
    std::vector<CountsUpdates*> found;
    world.FindObjectsOfType(found);
    EXPECT_EQ(found.size(), 1u) << "a staged object is not found";
    world.Awaken(*waiting);
    // The same vector is passed again: 2 rather than 3 shows that a search replaces the old
    // contents instead of adding to them.
    world.FindObjectsOfType(found);
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(found.back(), staged);
}

// A caller keeps a search's results while the search epoch stands still:
// every change a search could see must move it, and a frame that only
// moves and updates things must not.
struct SearchChange {
    const char* name;
    std::function<void(World&, GameObject&, GameObject&)> change;  // (world, a live object, a staged one)
    // Whether the change must move the epoch; false demands that it stand still.
    bool seen;
};
void PrintTo(const SearchChange& c, std::ostream* os) { *os << c.name; }

class SearchEpoch : public ::testing::TestWithParam<SearchChange> {};

TEST_P(SearchEpoch, MovesWithWhatASearchCouldFind) {
    World world;
    GameObject* live = world.CreateObject("live");
    live->AddComponent<CountsUpdates>();
    GameObject* staged = world.CreateStagedObject("staged");
    // Lets the setup settle, so that first-frame work such as Start is not mistaken for the change
    // under test.
    world.Frame(1.0f / 60);
    const std::uint64_t before = world.searchEpoch();
    GetParam().change(world, *live, *staged);
    // Only inequality is tested, so a change may move the epoch by more than one.
    EXPECT_EQ(world.searchEpoch() != before, GetParam().seen);
}

const SearchChange kSearchChanges[] = {
    {"Made", [](World& w, GameObject&, GameObject&) { w.CreateObject("new"); }, true},
    {"Awoken", [](World& w, GameObject&, GameObject& s) { w.Awaken(s); }, true},
    {"Deactivated", [](World&, GameObject& o, GameObject&) { o.SetActive(false); }, true},
    {"ComponentAdded", [](World&, GameObject& o, GameObject&) { o.AddComponent<Recorder>(); }, true},
    {"ComponentRemoved",
     [](World& w, GameObject& o, GameObject&) {
         w.Destroy(o.GetComponent<CountsUpdates>());
         w.Frame(1.0f / 60);
     },
     true},
    {"Removed",
     [](World& w, GameObject& o, GameObject&) {
         // Destroy alone leaves the object in place; the frame carries the removal out. The epoch
         // may move at either step.
         w.Destroy(&o);
         w.Frame(1.0f / 60);
     },
     true},
    {"AQuietFrame",
     [](World& w, GameObject& o, GameObject&) {
         // The live object is moved and its counter updated, but no search would give a different
         // answer.
         o.transform().SetPosition({3, 4});
         w.Frame(1.0f / 60);
     },
     false},
    {"ActivatedWhileActive", [](World&, GameObject& o, GameObject&) { o.SetActive(true); }, false},
};
INSTANTIATE_TEST_SUITE_P(Changes, SearchEpoch, ::testing::ValuesIn(kSearchChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses a chain root, mid, leaf with one Recorder in the middle, so that the downward and upward
// lookups must both leave their starting object.
TEST(LifecycleTest, ComponentLookupsWalkTheHierarchy) {
    World world;
    GameObject* root = world.CreateObject("root");
    GameObject* mid = world.CreateObject("mid", root);
    GameObject* leaf = world.CreateObject("leaf", mid);
    auto* onMid = mid->AddComponent<Recorder>();
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), onMid);
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), onMid);
    EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    // Passing true includes inactive objects, which the default lookup skips.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), onMid);
    // The path is relative to root and is found although mid is inactive.
    EXPECT_EQ(root->transform().Find("mid/leaf"), &leaf->transform());
}

}  // namespace
}  // namespace dw
