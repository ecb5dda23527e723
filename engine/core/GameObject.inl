#pragma once
// Template members of GameObject; included at the end of GameObject.hpp.
#include "engine/core/Behaviour.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace dw {

template <class T>
T* GameObject::AddComponent() {
    return static_cast<T*>(Attach(std::make_unique<T>(), TypeRegistry::Of<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* found = dynamic_cast<T*>(c.get())) return found;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (auto* found = dynamic_cast<T*>(c.get())) out.push_back(found);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children()) {
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* child : transform_.children()) child->gameObject().GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace dw

namespace dw {

template <class T>
T* Behaviour::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace dw

#include "engine/core/FieldTypeOf.inl"
