#pragma once
#include <functional>
#include <unordered_map>

#include "engine/core/ObjectPool.hpp"

namespace dw {

class Behaviour;
class GameObject;
class World;
struct FieldType;

// Deep-copies an object subtree through the reflected fields of its
// components; references that point inside the original are pointed at
// the matching object or component of the copy, all others are kept.
class ObjectCloner {
public:
    explicit ObjectCloner(World& world) : world_(world) {}
    // The copy is staged: the caller awakens it.
    GameObject* Clone(const GameObject& original, GameObject* parent);

private:
    GameObject* CopyTree(const GameObject& original, GameObject* parent);
    void CopyComponents(const GameObject& original, GameObject& copy);
    void Remap(const FieldType& type, void* field);

    World& world_;
    // From the pool: copies made during play allocate nothing.
    std::unordered_map<const GameObject*, GameObject*, std::hash<const GameObject*>, std::equal_to<const GameObject*>,
                       PoolAllocator<std::pair<const GameObject* const, GameObject*>>>
        copies_;
};

}  // namespace dw
