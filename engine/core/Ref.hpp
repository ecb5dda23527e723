#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/Object.hpp"

namespace dw {

// A weak reference to a scene object, a behaviour, a transform or an
// interface a behaviour implements. It reads as empty once its target has
// been removed from the world; it never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: lets fields be reset with `ref = nullptr`
    Ref(T* target) { Reset(target); }  // NOLINT: implicit so fields read naturally

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {  // NOLINT
        Reset(other.get());
    }

    // The target, or nullptr when unset or gone.
    T* get() const { return (life_ && *life_) ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    void Reset(T* target) {
        target_ = target;
        life_.reset();
        if (!target) return;
        if constexpr (requires { target->lifeToken(); }) {
            life_ = target->lifeToken();
        } else {
            if (auto* object = dynamic_cast<Object*>(target)) life_ = object->lifeToken();
        }
    }

    std::shared_ptr<Object*> life_;
    T* target_ = nullptr;
};

}  // namespace dw
