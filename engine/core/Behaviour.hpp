#pragma once
#include <string>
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
    int runSlot_ = -1;      // index in the world's list of running behaviours
};

}  // namespace dw

// The template members above are defined there, with every type they need complete.
#include "engine/core/GameObject.hpp"
