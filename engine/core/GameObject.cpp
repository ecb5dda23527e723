/*
 * Keeps an object's active state and its components, and delivers calls by method name to them. A
 * change of its own flag or of its parent leads to RefreshActiveInHierarchy, which recomputes the
 * inherited state, tells the World and goes down into the children only if the result changed.
 * Messages reach components in the order they were attached.
 */
#include "engine/core/GameObject.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/ScratchList.hpp"
#include "engine/core/World.hpp"

namespace dw {

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(world), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = transform_.parent();
    // Reads the parent's cached flag, so a parent has to be refreshed before its children.
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // Children depend only on this combined state, so an unchanged result ends the walk. Under an
    // inactive parent, SetActive therefore changes activeSelf_ and nothing else.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    world_.NoteFindable(*this);
    if (!staged_) world_.OnActivityChanged(*this, now);
    // A callback may have changed the tree under us: walk a copy.
    ScratchList<Transform*> children;
    children->assign(transform_.children().begin(), transform_.children().end());
    for (Transform* child : *children) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    world_.OnParentChanged(*this);
    RefreshActiveInHierarchy();
}

Behaviour* GameObject::Attach(std::unique_ptr<Behaviour> component, const TypeInfo& type) {
    // Owner and type are set before the World hears of the component, since Behaviour's accessors
    // dereference both.
    component->owner_ = this;
    component->type_ = &type;
    Behaviour* added = component.get();
    components_.push_back(std::move(component));
    definedCalls_ |= type.calls;
    // A staged object has no collider in the physics yet: it is counted as it joins.
    if (!staged_) world_.NoteComponentsChanged();
    world_.OnComponentAdded(*this, *added);
    return added;
}

Behaviour* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Error("cannot add a component of the abstract type " + type.name + " to " + name);
        return nullptr;
    }
    return Attach(type.create(), type);
}

int GameObject::IndexOf(const Behaviour& component) const {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (components_[i].get() == &component) return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SendMessage(std::string_view method) {
    if (staged_ || !activeInHierarchy_) return;
    // An index and a fresh size each round stay valid if a called method adds components and the
    // vector reallocates; those added are reached too.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Behaviour& c = *components_[i];
        if (const MethodInfo* m = c.type().FindMethod(method)) m->call(c);
    }
}

void GameObject::SendMessage(std::string_view method, std::string_view argument) {
    if (staged_ || !activeInHierarchy_) return;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Behaviour& c = *components_[i];
        const MethodInfo* m = c.type().FindMethod(method);
        if (!m) continue;
        if (m->callWith) {
            m->callWith(c, argument);
        } else {
            m->call(c);
        }
    }
}

void GameObject::SendMessageUpwards(std::string_view method) {
    // The receiver may re-parent or deactivate things: take each parent before the call.
    for (GameObject* at = this; at;) {
        Transform* parent = at->transform_.parent();
        // An inactive object ignores the message, but the walk still goes on to its ancestors.
        at->SendMessage(method);
        at = parent ? &parent->gameObject() : nullptr;
    }
}

}  // namespace dw
