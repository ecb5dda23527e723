#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/InvokeScheduler.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/RunReport.hpp"
#include "engine/core/StepMotion.hpp"
#include "engine/core/System.hpp"
#include "engine/core/Time.hpp"

namespace dw {

class Project;
class TemplateLibrary;

// All scene objects of the running game and the frame loop that drives them.
//
// One frame (Frame):
//  1. systems' BeginFrame (input);
//  2. fixed steps while the accumulator holds one: every FixedUpdate, then
//     systems' FixedStep (physics and trigger callbacks);
//  3. Start of behaviours not yet started, then every Update;
//  4. routines whose wait is over resume; delayed calls that are due run;
//  5. every LateUpdate;
//  6. removals, then systems' EndFrame (rendering, audio), then AfterFrame.
// Start also runs before a behaviour's first FixedUpdate. Objects made in a
// callback are awoken and enabled at once and join the loop from their Start.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time time;
    Random random;
    RunReport report;
    const Project* project = nullptr;  // layer and tag names of the content, when loaded from it
    TemplateLibrary* templates = nullptr;  // builds templates by name, when the world loads content (set by the library)

    // A new, live, active object (Awake and OnEnable of components run as they are added).
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // A new object that is built but not brought to life; Awaken it when done.
    GameObject* CreateStagedObject(std::string name, GameObject* parent = nullptr);
    // Brings a staged subtree to life: Awake then OnEnable, object by object.
    void Awaken(GameObject& root);
    // Brings several staged subtrees to life together (a scene): all of them
    // can be found from the first Awake on.
    void Awaken(const std::vector<GameObject*>& roots);
    void Awaken(std::span<GameObject* const> roots);

    // A deep copy of original (a template or any object), placed at this world
    // position and rotation; references inside original point into the copy.
    GameObject* Instantiate(const GameObject& original, Vector3 position, float rotation, GameObject* parent = nullptr);
    // A deep copy keeping original's local position, rotation and scale.
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // The same copy, still staged (for loaders that adjust it first).
    GameObject* CloneStaged(const GameObject& original, GameObject* parent = nullptr);

    // Removes the object and its children at the end of this frame.
    void Destroy(GameObject* object);
    // Removes it once this many seconds of scaled time have passed.
    void Destroy(GameObject* object, float delaySeconds);
    void Destroy(Behaviour* component);
    // Removes a staged (never awoken) subtree at once.
    void DiscardStaged(GameObject* object);
    // Keeps a root object through scene loads.
    void DontDestroyOnLoad(GameObject& object);
    // Removes every root object that is not persistent, at once, with
    // OnDisable and OnDestroy; used by scene loads between frames.
    void ClearScene();

    // Runs one frame that took this many real seconds.
    void Frame(float unscaledSeconds);

    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    // The same into a list the caller keeps (cleared first): a search made every frame allocates nothing.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& found) const;
    // The first active object with this name.
    GameObject* Find(std::string_view name) const;
    // The first active object with this tag.
    GameObject* FindWithTag(std::string_view tag) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    RoutineScheduler& routines() { return routines_; }
    // What the latest fixed step moved, for drawing frames between steps.
    StepMotion& stepMotion() { return stepMotion_; }
    InvokeScheduler& invokes() { return invokes_; }

    // Systems are owned by the world; GetSystem finds one by type.
    template <class T>
    T* GetSystem() const;
    template <class T, class... Args>
    T& AddSystem(Args&&... args);

    // Grows whenever any transform of this world changes, so a system can
    // skip re-reading transforms when nothing has moved since its last look.
    std::uint64_t transformEpoch() const { return transformEpoch_; }
    void NoteTransformChange() { ++transformEpoch_; }
    // Grows whenever a live object gains or loses a component, so the physics
    // can tell when who hears which contacts may have changed.
    std::uint64_t definedCallsEpoch() const { return definedCallsEpoch_; }
    // Grows whenever what FindObjectOfType(s) can find may have changed: an
    // object became findable or stopped being (made, awoken, activated,
    // deactivated, removed) or a live object gained or lost a component. A
    // search made again and again can keep its results while this stands still.
    std::uint64_t searchEpoch() const { return searchEpoch_; }

    // Ends the run at the end of this frame; the program exits with exitCode (ExitCode), the first nonzero one asked for.
    void Quit(int exitCode = 0) {
        quitRequested_ = true;
        if (exitCode_ == 0) exitCode_ = exitCode;
    }
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

private:
    friend class GameObject;
    friend class Behaviour;

    GameObject* MakeObject(std::string name, GameObject* parent, bool staged);
    void BringToLife(Behaviour& b);
    void Enter(Behaviour& b);
    void Leave(Behaviour& b);
    void OnActivityChanged(GameObject& object, bool active);
    void OnComponentAdded(GameObject& object, Behaviour& component);
    void OnParentChanged(GameObject& object);
    void SetEnabled(Behaviour& b, bool enabled);
    void RunPendingStarts();
    void ProcessRemovals();
    void RemoveNow(GameObject& object);  // tears down and unlinks; Sweep frees
    void Sweep();
    void RemoveComponentNow(Behaviour& component);
    void TearDown(Behaviour& b);
    void CompactCallLists();
    template <int List, void (Behaviour::*Call)()>
    void CallRunning();
    void EachSystem(void (System::*call)());
    void InsertSystem(std::unique_ptr<System> system);

    // The first findable object from index on, or objects_.size(). The
    // templates sit in long runs of unfindable objects, skipped many at a time.
    std::size_t NextFindable(std::size_t from) const;
    // Keeps findable_[o.index_] in step with the object's state.
    void NoteFindable(const GameObject& o) {
        const char findable = !o.staged_ && o.activeInHierarchy_ && !o.removed_;
        if (findable_[o.index_] == findable) return;
        findable_[o.index_] = findable;
        ++searchEpoch_;
    }
    void NoteComponentsChanged() {
        ++definedCallsEpoch_;
        ++searchEpoch_;
    }

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Parallel to objects_: live and active in the hierarchy. Searches read
    // this first, so the templates and inactive objects cost them a byte each.
    std::vector<char> findable_;
    std::vector<GameObject*> roots_;
    // Running behaviours whose class defines FixedUpdate, Update, LateUpdate
    // (kFixedList...), in the order they were enabled; a behaviour that
    // leaves leaves a hole until the end of the frame.
    enum CallList { kFixedList, kUpdateList, kLateList, kCallLists };
    std::vector<Behaviour*> callLists_[kCallLists];
    bool callListHoles_ = false;
    std::vector<Behaviour*> pendingStart_;
    std::vector<GameObject*> doomed_;
    std::vector<Behaviour*> doomedComponents_;
    struct DelayedRemoval {
        Ref<GameObject> object;
        double at;
    };
    std::vector<DelayedRemoval> delayedRemovals_;
    std::size_t firstRemoved_ = ~std::size_t{0};  // lowest index in objects_ of an object torn down since the last sweep
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    StepMotion stepMotion_;
    // A small number for each system class, so GetSystem is an index, not a search.
    template <class T>
    static std::size_t SystemId();
    static inline std::atomic<std::size_t> nextSystemId_{0};

    std::vector<std::unique_ptr<System>> systems_;
    std::vector<System*> systemsById_;  // the first system of each class, by SystemId
    std::vector<std::unique_ptr<System>> joiningSystems_;
    bool walkingSystems_ = false;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    std::uint64_t transformEpoch_ = 0;
    std::uint64_t definedCallsEpoch_ = 0;
    std::uint64_t searchEpoch_ = 0;
};

template <class T>
T* World::FindObjectOfType() const {
    for (std::size_t i = NextFindable(0); i < objects_.size(); i = NextFindable(i + 1)) {
        if (T* found = objects_[i]->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
    std::vector<T*> found;
    FindObjectsOfType(found);
    return found;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& found) const {
    found.clear();
    for (std::size_t i = NextFindable(0); i < objects_.size(); i = NextFindable(i + 1)) objects_[i]->GetComponents(found);
}

template <class T>
std::size_t World::SystemId() {
    static const std::size_t id = nextSystemId_++;
    return id;
}

template <class T>
T* World::GetSystem() const {
    const std::size_t id = SystemId<T>();
    return id < systemsById_.size() ? static_cast<T*>(systemsById_[id]) : nullptr;
}

template <class T, class... Args>
T& World::AddSystem(Args&&... args) {
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *made;
    const std::size_t id = SystemId<T>();
    if (systemsById_.size() <= id) systemsById_.resize(id + 1, nullptr);
    if (!systemsById_[id]) systemsById_[id] = made.get();
    // Found by GetSystem at once; the frame's walk over systems takes it in once that walk is done.
    if (walkingSystems_) joiningSystems_.push_back(std::move(made));
    else InsertSystem(std::move(made));
    return ref;
}

}  // namespace dw
