/*
 * Owns the game objects, moves their behaviours through Awake, OnEnable, Start, the per-frame
 * calls, OnDisable and OnDestroy, and runs the frame. Enter puts a behaviour on the call lists and
 * Leave takes it off; both can happen inside a callback, so lists being walked get null holes or
 * appended entries instead of shifting. Removal goes in stages: Destroy marks and queues,
 * RemoveNow tears down and unlinks, and Sweep frees and closes gaps. An object's index_ ties
 * objects_ to findable_, so the two must change together.
 */
#include "engine/core/World.hpp"

#include <algorithm>
#include <cstring>

#include "engine/core/Assert.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectCloner.hpp"
#include "engine/core/ScratchList.hpp"

namespace dw {

namespace {

// Larger than any real index, so std::min in RemoveNow replaces it with the first removed index.
constexpr std::size_t kNoneRemoved = ~std::size_t{0};
// Same order as the CallList enum: entry k is the call bit that puts a behaviour on callLists_[k].
constexpr std::uint8_t kListCalls[] = {kFixedUpdateCall, kUpdateCall, kLateUpdateCall};

}  // namespace

World::World() : routines_(time), invokes_(time) {
    for (auto& list : callLists_) list.reserve(1024);
    pendingStart_.reserve(256);
    // Lists that grow with what play makes and removes: room for a busy scene from the start.
    doomed_.reserve(256);
    doomedComponents_.reserve(64);
    delayedRemovals_.reserve(256);
    objects_.reserve(4096);
    findable_.reserve(4096);
}

World::~World() {
    // Behaviours hear OnDisable and OnDestroy (single instances clear
    // themselves, components leave their systems) before anything is freed;
    // a callback may still make objects, so the walk re-reads the size.
    stepMotion_.Clear();
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        // Set before the callbacks so that BringToLife will not enter a component of this object
        // again during teardown.
        o.destroyed_ = true;
        for (std::size_t c = 0; c < o.components_.size(); ++c) TearDown(*o.components_[c]);
    }
    // Objects are freed while the systems still exist, so component destructors run before any
    // system is gone.
    objects_.clear();
    findable_.clear();
    systemsById_.clear();
    joiningSystems_.clear();
    systems_.clear();
}

// Gives the object its index and its findable_ entry before anything can ask about it. It starts
// out in roots_, and OnParentChanged takes it out for a parented object. Under a staged parent the
// object is staged too, even when CreateObject asked for a live one.
GameObject* World::MakeObject(std::string name, GameObject* parent, bool staged) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* made = objects_.back().get();
    made->index_ = objects_.size() - 1;
    made->staged_ = staged || (parent && parent->staged_);
    findable_.push_back(0);
    roots_.push_back(made);
    if (parent) made->transform().SetParent(&parent->transform(), false);
    NoteFindable(*made);
    return made;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) { return MakeObject(std::move(name), parent, false); }

GameObject* World::CreateStagedObject(std::string name, GameObject* parent) { return MakeObject(std::move(name), parent, true); }

void World::Awaken(GameObject& root) {
    GameObject* roots[] = {&root};
    Awaken(roots);
}

void World::Awaken(const std::vector<GameObject*>& roots) { Awaken(std::span<GameObject* const>(roots)); }

// Works in two passes: the first clears staged_ and makes the whole set findable, parents before
// children, and the second wakes components in that same order. With a single pass, an early Awake
// could not find objects later in the set.
void World::Awaken(std::span<GameObject* const> roots) {
    // Awake may copy more objects (and so come back here): each level has lists of its own.
    ScratchList<GameObject*> order, stack;
    // Pushed backwards because the stack pops from its end: roots A, B are pushed B, A and come
    // out A, B. Children are handled the same way below.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        // A live object awoken again would hear Awake and OnEnable twice.
        DW_ASSERT(*it && (*it)->staged(), "Awaken takes staged objects, once");
        if (*it && (*it)->staged()) stack->push_back(*it);
    }
    while (!stack->empty()) {
        GameObject* o = stack->back();
        stack->pop_back();
        o->staged_ = false;
        NoteFindable(*o);
        order->push_back(o);
        const auto& children = o->transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack->push_back(&(*it)->gameObject());
    }
    for (GameObject* o : *order) {
        // An earlier Awake in this pass may have destroyed this object.
        if (o->destroyed_) continue;
        // Size and activity are read again each round, since an Awake may add components or
        // deactivate the object.
        for (std::size_t i = 0; i < o->components_.size() && o->activeInHierarchy_; ++i) BringToLife(*o->components_[i]);
    }
}

GameObject* World::CloneStaged(const GameObject& original, GameObject* parent) {
    return ObjectCloner(*this).Clone(original, parent);
}

GameObject* World::Instantiate(const GameObject& original, GameObject* parent) {
    GameObject* copy = CloneStaged(original, parent);
    Awaken(*copy);
    return copy;
}

GameObject* World::Instantiate(const GameObject& original, Vector3 position, float rotation, GameObject* parent) {
    GameObject* copy = CloneStaged(original, parent);
    // Placed while still staged, so Awake and OnEnable already see the final position and
    // rotation.
    copy->transform().SetPosition(position);
    copy->transform().SetRotation(rotation);
    Awaken(*copy);
    return copy;
}

// Runs Awake once in a behaviour's life and enters it if it may run. Safe to call repeatedly:
// awoken_ and running_ turn repeats into no-ops, and staged or inactive owners are left for Awaken
// or OnActivityChanged.
void World::BringToLife(Behaviour& b) {
    GameObject& o = *b.owner_;
    if (o.staged_ || !o.activeInHierarchy_) return;
    if (!b.awoken_) {
        b.awoken_ = true;
        b.Awake();
    }
    // Everything is tested again because Awake may have disabled the behaviour, deactivated its
    // object or destroyed it.
    if (b.enabled_ && !b.running_ && o.activeInHierarchy_ && !o.destroyed_) Enter(b);
}

// Registers the behaviour before OnEnable runs, so an OnEnable that disables it again finds
// complete state for Leave to undo. The remembered slots let Leave find its entries without a
// search.
void World::Enter(Behaviour& b) {
    b.running_ = true;
    for (int k = 0; k < kCallLists; ++k) {
        if (!b.Defines(kListCalls[k])) continue;
        b.callSlots_[k] = static_cast<int>(callLists_[k].size());
        callLists_[k].push_back(&b);
    }
    // Start happens once, so a behaviour enabled again after its Start is not queued.
    if (!b.started_) pendingStart_.push_back(&b);
    b.OnEnable();
}

void World::Leave(Behaviour& b) {
    b.running_ = false;
    for (int k = 0; k < kCallLists; ++k) {
        int& slot = b.callSlots_[k];
        if (slot < 0) continue;
        // Nulled, not erased: CallRunning may be walking this list by index, and erasing would
        // make it skip an entry. CompactCallLists closes the hole later.
        callLists_[k][static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
        callListHoles_ = true;
    }
    if (!b.started_) std::replace(pendingStart_.begin(), pendingStart_.end(), &b, static_cast<Behaviour*>(nullptr));
    b.OnDisable();
    // Comes after OnDisable, so routines and delayed calls begun in that callback are stopped as
    // well.
    routines_.StopAll(&b);
    invokes_.Cancel(b);
}

void World::OnActivityChanged(GameObject& object, bool active) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        // Going on would deliver calls for a state the object no longer has.
        if (object.activeInHierarchy_ != active) return;  // a callback flipped it back
        Behaviour& c = *object.components_[i];
        if (active) BringToLife(c);
        else if (c.running_) Leave(c);
    }
}

void World::OnComponentAdded(GameObject& object, Behaviour& component) {
    if (!object.staged_) BringToLife(component);
}

void World::OnParentChanged(GameObject& object) {
    bool isRoot = object.transform().parent() == nullptr;
    auto it = std::find(roots_.begin(), roots_.end(), &object);
    if (isRoot && it == roots_.end()) roots_.push_back(&object);
    if (!isRoot && it != roots_.end()) roots_.erase(it);
    // Persistence belongs to roots; an object that gains a parent loses it and does not regain it
    // when detached.
    if (!isRoot) object.persistent_ = false;
}

void World::SetEnabled(Behaviour& b, bool enabled) {
    if (b.enabled_ == enabled) return;
    b.enabled_ = enabled;
    // If the owner is inactive or staged, only the flag changes here; the behaviour enters once
    // the owner becomes active or is awoken.
    if (enabled) BringToLife(b);
    else if (b.running_) Leave(b);
}

// Marks the whole subtree destroyed at once but queues just its top, as RemoveNow reaches the
// children itself. A second Destroy on any marked object returns early. Staged objects skip the
// queue and go immediately.
void World::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    if (object->staged_) {
        DiscardStaged(object);
        return;
    }
    ScratchList<GameObject*> stack;
    stack->push_back(object);
    while (!stack->empty()) {
        GameObject* o = stack->back();
        stack->pop_back();
        o->destroyed_ = true;
        for (Transform* child : o->transform().children()) stack->push_back(&child->gameObject());
    }
    doomed_.push_back(object);
}

void World::Destroy(GameObject* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds <= 0) {
        Destroy(object);
        return;
    }
    // Called at time 10 with a delay of 2.5, this falls due in the first ProcessRemovals where the
    // time is at least 12.5.
    delayedRemovals_.push_back(DelayedRemoval{object, time.time() + delaySeconds});
}

void World::Destroy(Behaviour* component) {
    if (!component) return;
    // A duplicate entry would make ProcessRemovals use the component after it was freed.
    if (std::find(doomedComponents_.begin(), doomedComponents_.end(), component) == doomedComponents_.end())
        doomedComponents_.push_back(component);
}

void World::DontDestroyOnLoad(GameObject& object) {
    // Climbs to the top because ClearScene checks persistent_ on roots alone.
    Transform* root = &object.transform();
    while (root->parent()) root = root->parent();
    root->gameObject().persistent_ = true;
}

// A component that was never awoken gets no OnDestroy. Routines and delayed calls are stopped
// again at the end, since OnDestroy may have begun new ones.
void World::TearDown(Behaviour& b) {
    if (b.running_) Leave(b);
    if (b.awoken_) b.OnDestroy();
    routines_.StopAll(&b);
    invokes_.Cancel(b);
}

void World::RemoveNow(GameObject& object) {
    // Everything in the subtree hears OnDisable and OnDestroy before anything is freed.
    ScratchList<GameObject*> subtree;
    subtree->push_back(&object);
    // The list grows while it is walked, so this uses indices; iterators would not survive a
    // reallocation.
    for (std::size_t i = 0; i < subtree->size(); ++i) {
        for (Transform* child : (*subtree)[i]->transform().children()) subtree->push_back(&child->gameObject());
    }
    for (GameObject* o : *subtree) {
        o->destroyed_ = true;
        for (std::size_t i = 0; i < o->components_.size(); ++i) TearDown(*o->components_[i]);
    }
    if (!object.transform().parent()) std::erase(roots_, &object);
    for (GameObject* o : *subtree) {
        stepMotion_.Forget(o->transform());
        o->transform().Unlink();
        o->activeInHierarchy_ = false;  // no lookup finds it while the rest is torn down
        o->removed_ = true;
        NoteFindable(*o);
        // A child may have been queued on its own before its parent; dropping it here prevents a
        // second teardown.
        std::erase(doomed_, o);
    }
    firstRemoved_ = std::min(firstRemoved_, object.index_);
}

void World::Sweep() {
    // Only the list from the first removed object on moves up: templates and
    // the scene, made first, are not walked for removals near the end.
    if (firstRemoved_ >= objects_.size()) return;
    std::size_t kept = firstRemoved_;
    for (std::size_t i = firstRemoved_; i < objects_.size(); ++i) {
        if (objects_[i]->removed_) continue;
        // With A, B, C, D and B removed, C moves to index 1 and D to 2, and the lists shrink to 3.
        // Order is kept, and index_ and the findable_ byte move with each object.
        objects_[i]->index_ = kept;
        findable_[kept] = findable_[i];
        if (kept != i) objects_[kept] = std::move(objects_[i]);
        ++kept;
    }
    objects_.resize(kept);
    findable_.resize(kept);
    firstRemoved_ = kNoneRemoved;
}

void World::RemoveComponentNow(Behaviour& component) {
    // Must precede the erase below, which frees the component.
    TearDown(component);
    GameObject& owner = *component.owner_;
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
    // Rebuilt from the remaining components, because another one may define the same call and
    // still need its bit.
    owner.definedCalls_ = 0;
    for (const auto& c : list) owner.definedCalls_ |= c->type().calls;
    NoteComponentsChanged();
}

void World::DiscardStaged(GameObject* object) {
    if (!object) return;
    RemoveNow(*object);
    Sweep();
}

void World::ClearScene() {
    // Collected first, since RemoveNow changes roots_ and would upset a walk over it.
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots_) {
        if (!root->persistent_ && !root->staged_) doomed.push_back(root);
    }
    for (GameObject* root : doomed) {
        // Callbacks of an earlier root may have removed or reparented this one, so the pointer is
        // looked up before it is used.
        if (std::find(roots_.begin(), roots_.end(), root) != roots_.end()) RemoveNow(*root);
    }
    ProcessRemovals();
}

void World::ProcessRemovals() {
    const double now = time.time();
    for (auto& d : delayedRemovals_) {
        if (now >= d.at) {
            if (GameObject* o = d.object.get()) Destroy(o);
            d.object = nullptr;
        }
    }
    std::erase_if(delayedRemovals_, [](const DelayedRemoval& d) { return !d.object; });
    // OnDestroy may doom more: keep going until nothing is left.
    while (!doomedComponents_.empty() || !doomed_.empty()) {
        // Drained before each object removal, so doomed components are torn down while their
        // owners still exist.
        while (!doomedComponents_.empty()) {
            Behaviour* c = doomedComponents_.back();
            doomedComponents_.pop_back();
            RemoveComponentNow(*c);
        }
        // RemoveNow erases the object from doomed_, which is what moves this loop forward.
        if (!doomed_.empty()) RemoveNow(*doomed_.front());
    }
    Sweep();
    CompactCallLists();
}

// Closes the holes left by Leave and renumbers the slots: A, null, C becomes A, C with C's slot
// changed from 2 to 1. It must not run during a CallRunning walk, whose indices would shift.
void World::CompactCallLists() {
    if (!callListHoles_) return;
    for (int k = 0; k < kCallLists; ++k) {
        std::vector<Behaviour*>& list = callLists_[k];
        std::size_t kept = 0;
        for (Behaviour* b : list) {
            if (!b) continue;
            b->callSlots_[k] = static_cast<int>(kept);
            list[kept++] = b;
        }
        list.resize(kept);
    }
    callListHoles_ = false;
}

void World::RunPendingStarts() {
    // Start may enable more behaviours: they join this pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i];
        // Leave nulls the entry of a behaviour that stops before its Start; Enter queues it again
        // when it is next enabled.
        if (!b || !b->running_ || b->started_) continue;
        b->started_ = true;
        b->Start();
    }
    pendingStart_.clear();
}

template <int List, void (Behaviour::*Call)()>
void World::CallRunning() {
    // Behaviours that join during the walk are appended and wait for their Start.
    std::vector<Behaviour*>& list = callLists_[List];
    // Fixed up front so behaviours added during the walk are left for a later one. The list may
    // reallocate meanwhile, which indexing tolerates.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        if (b && b->started_) (b->*Call)();
    }
}

void World::EachSystem(void (System::*call)()) {
    walkingSystems_ = true;
    for (auto& s : systems_) ((*s).*call)();
    // Until this is cleared, AddSystem parks new systems in joiningSystems_, because inserting
    // into systems_ would invalidate the walk above.
    walkingSystems_ = false;
    // Systems made during the walk (a physics world made on first use, say) join it now.
    for (auto& added : joiningSystems_) InsertSystem(std::move(added));
    joiningSystems_.clear();
}

// Keeps systems_ sorted by order(), with ties in the order added: a new 10 put into 0, 10, 20
// lands after the existing 10.
void World::InsertSystem(std::unique_ptr<System> system) {
    auto at = systems_.begin();
    while (at != systems_.end() && (*at)->order() <= system->order()) ++at;
    systems_.insert(at, std::move(system));
}

void World::Frame(float unscaledSeconds) {
    time.BeginFrame(unscaledSeconds);
    EachSystem(&System::BeginFrame);
    // May run no step or several in a frame. Pending starts are handled before each step and again
    // before Update, so a frame without steps still starts new behaviours.
    while (time.NextFixedStep()) {
        stepMotion_.BeginStep();
        RunPendingStarts();
        CallRunning<kFixedList, &Behaviour::FixedUpdate>();
        EachSystem(&System::FixedStep);
        stepMotion_.EndStep();
    }
    time.EndFixedSteps();
    RunPendingStarts();
    CallRunning<kUpdateList, &Behaviour::Update>();
    routines_.ResumeDue();
    invokes_.RunDue();
    CallRunning<kLateList, &Behaviour::LateUpdate>();
    // Runs after all behaviour calls of the frame and before EndFrame, so systems finishing the
    // frame no longer meet the removed objects.
    ProcessRemovals();
    EachSystem(&System::EndFrame);
    time.EndFrame();
    EachSystem(&System::AfterFrame);
}

std::size_t World::NextFindable(std::size_t from) const {
    if (from >= findable_.size()) return findable_.size();
    // Works because NoteFindable stores exactly 0 or 1 per byte. For 0, 0, 1, 0, 1, a search from
    // 0 gives 2, from 3 gives 4, and from 5 gives the size, 5.
    const void* at = std::memchr(findable_.data() + from, 1, findable_.size() - from);
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - findable_.data()) : findable_.size();
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (std::size_t i = NextFindable(0); i < objects_.size(); i = NextFindable(i + 1)) {
        if (objects_[i]->tag == tag) return objects_[i].get();
    }
    return nullptr;
}

GameObject* World::Find(std::string_view name) const {
    // Sweep preserves order, so among objects sharing a name the one made first wins.
    for (std::size_t i = NextFindable(0); i < objects_.size(); i = NextFindable(i + 1)) {
        if (objects_[i]->name == name) return objects_[i].get();
    }
    return nullptr;
}

}  // namespace dw
