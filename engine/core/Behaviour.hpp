#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <string_view>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace dw {

class Collider2D;
class GameObject;
class Time;
class Transform;
class TypeInfo;
class World;

// The per-frame and contact calls a behaviour class may define. The World
// and the physics call a behaviour only for the ones its class defines (a
// call of an empty base hook still costs a cache miss per behaviour).
enum BehaviourCall : std::uint8_t {
    kFixedUpdateCall = 1 << 0,
    kUpdateCall = 1 << 1,
    kLateUpdateCall = 1 << 2,
    kTriggerCalls = 1 << 3,    // OnTriggerEnter2D, OnTriggerStay2D, OnTriggerExit2D
    kCollisionCalls = 1 << 4,  // OnCollisionEnter2D, OnCollisionExit2D
    kAllCalls = 0x1F,
};

// A class attached to a scene object. The engine calls the virtual hooks at
// fixed points of each frame (see World::Frame) while the behaviour is
// enabled and its object active in the hierarchy.
class Behaviour : public Object {
public:
    Behaviour() = default;
    ~Behaviour() override = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(Collider2D& /*other*/) {}
    virtual void OnCollisionExit2D(Collider2D& /*other*/) {}

    // Called by loaders once the fields are set and references resolved:
    // a non-empty text is a content error (an unknown method name, say).
    virtual std::string CheckLoaded() const { return {}; }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    const Time& time() const;
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object, and brought to life (not a template).
    bool isActiveAndEnabled() const { return running_; }
    // Whether this behaviour's class defines any of these calls (BehaviourCall bits).
    bool Defines(std::uint8_t calls) const;

    template <class T>
    T* GetComponent() const;

    // Routines stop when the behaviour is disabled or its object deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Delayed calls of methods named in the class's Reflect; an unknown name
    // is logged and ignored. Cancelled when disabled or deactivated.
    void Invoke(std::string_view method, float delaySeconds);
    void InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

private:
    friend class World;
    // Routines and delayed calls may start: enabled on a live, active object (also during Awake).
    bool CanRun() const;

    friend class GameObject;

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool running_ = false;  // OnEnable called and OnDisable not since
    bool started_ = false;
    int callSlots_[3] = {-1, -1, -1};  // index in the world's lists of FixedUpdate, Update and LateUpdate calls
};

namespace detail {

// Whether T or a base between it and Behaviour declares the hook: the type of
// &T::hook names the class that declares it. A hook T hides (private) or
// overloads counts as declared.
#define DW_DECLARES_HOOK(hook, ...)                                                       \
    template <class T>                                                                   \
    constexpr bool Declares##hook() {                                                    \
        if constexpr (requires { &T::hook; })                                            \
            return !std::is_same_v<decltype(&T::hook), void (Behaviour::*)(__VA_ARGS__)>; \
        else                                                                             \
            return true;                                                                 \
    }
DW_DECLARES_HOOK(FixedUpdate)
DW_DECLARES_HOOK(Update)
DW_DECLARES_HOOK(LateUpdate)
DW_DECLARES_HOOK(OnTriggerEnter2D, Collider2D&)
DW_DECLARES_HOOK(OnTriggerStay2D, Collider2D&)
DW_DECLARES_HOOK(OnTriggerExit2D, Collider2D&)
DW_DECLARES_HOOK(OnCollisionEnter2D, Collider2D&)
DW_DECLARES_HOOK(OnCollisionExit2D, Collider2D&)
#undef DW_DECLARES_HOOK

}  // namespace detail

// The BehaviourCall bits of the calls class T defines.
template <class T>
constexpr std::uint8_t CallsOf() {
    using namespace detail;
    std::uint8_t calls = 0;
    if (DeclaresFixedUpdate<T>()) calls |= kFixedUpdateCall;
    if (DeclaresUpdate<T>()) calls |= kUpdateCall;
    if (DeclaresLateUpdate<T>()) calls |= kLateUpdateCall;
    if (DeclaresOnTriggerEnter2D<T>() || DeclaresOnTriggerStay2D<T>() || DeclaresOnTriggerExit2D<T>()) calls |= kTriggerCalls;
    if (DeclaresOnCollisionEnter2D<T>() || DeclaresOnCollisionExit2D<T>()) calls |= kCollisionCalls;
    return calls;
}

}  // namespace dw

// The template members above are defined there, with every type they need complete.
#include "engine/core/GameObject.hpp"
