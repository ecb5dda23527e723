#pragma once
// Template members of GameObject; included at the end of GameObject.hpp.
#include <cstddef>
#include <limits>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace dw {

namespace detail {

// The component as a T, or nullptr. Whether a behaviour is a T, and where
// its T part lies, depends on its class alone: found once per class with
// dynamic_cast and remembered, so the searches that run every frame cost a
// table lookup per component instead of a cast.
template <class T>
T* ComponentAs(Behaviour* b) {
    constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
    constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::max();
    static thread_local std::vector<std::ptrdiff_t> offsets;  // by TypeInfo::index
    const std::size_t index = b->type().index;
    if (index >= offsets.size()) offsets.resize(index + 1, kUnknown);
    std::ptrdiff_t& offset = offsets[index];
    if (offset == kUnknown) {
        T* cast = dynamic_cast<T*>(b);
        offset = cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(b) : kNotA;
    }
    return offset == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(b) + offset);
}

}  // namespace detail

template <class T>
T* GameObject::AddComponent() {
    return static_cast<T*>(Attach(std::make_unique<T>(), TypeRegistry::Of<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (T* found = detail::ComponentAs<T>(c.get())) return found;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (T* found = detail::ComponentAs<T>(c.get())) out.push_back(found);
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
