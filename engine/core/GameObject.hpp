#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace dw {

class Behaviour;
class TypeInfo;
class World;

// A named node of the scene: a transform, an active flag, a tag, a physics
// layer and the behaviours attached to it. Made and removed only by World.
class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // physics layer number, 0..31
    // The template file a template root was loaded from; empty for every other
    // object, copies included. A name stays the same from run to run.
    std::string templateName;

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Marked for removal at the end of this frame; still valid until then.
    bool destroyed() const { return destroyed_; }
    // Built by a loader or a template library and not yet brought to life.
    bool staged() const { return staged_; }
    // Survives scene loads (roots only).
    bool persistent() const { return persistent_; }

    template <class T>
    T* AddComponent();
    Behaviour* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    using ComponentList = std::vector<std::unique_ptr<Behaviour>, PoolAllocator<std::unique_ptr<Behaviour>>>;
    const ComponentList& components() const { return components_; }
    // The BehaviourCall bits that the class of any of its components defines.
    std::uint8_t definedCalls() const { return definedCalls_; }
    int IndexOf(const Behaviour& component) const;

    // Calls the method of this name on every behaviour of this object that has
    // one, then on its parent and so on up; no receiver is required.
    void SendMessageUpwards(std::string_view method);
    // The same, on this object only.
    void SendMessage(std::string_view method);
    // The same with an argument (as text) for methods that take one; methods without a parameter ignore it.
    void SendMessage(std::string_view method, std::string_view argument);

private:
    friend class World;
    friend class Transform;
    void OnParentChanged();
    void RefreshActiveInHierarchy();
    Behaviour* Attach(std::unique_ptr<Behaviour> component, const TypeInfo& type);

    World& world_;
    Transform transform_;
    ComponentList components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool removed_ = false;  // torn down and unlinked, freed by the next sweep
    bool staged_ = false;
    bool persistent_ = false;
    std::uint8_t definedCalls_ = 0;
    std::size_t index_ = 0;  // place in the world's list of objects
};

}  // namespace dw

#include "engine/core/GameObject.inl"
