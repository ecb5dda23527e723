#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/ObjectPool.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/physics/BodyHandle.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace dw {

class GameObject;
class Transform;

using BodySettings = Rigidbody2D::Settings;

// The physics world's record of one registered Rigidbody2D. Box2D holds the
// body only while it must simulate it: a dynamic body, or one with solid
// colliders. A kinematic or static body with only triggers is moved here.
struct BodyRecord {
    Rigidbody2D* rb = nullptr;  // null while the record is free
    GameObject* object = nullptr;
    Transform* transform = nullptr;
    std::uint32_t version = 0;  // transform version at the last sync
    BodySettings applied;
    BodyHandle b2;
    Vector2 velocity;           // units per second, while there is no Box2D body
    std::vector<int, PoolAllocator<int>> colliders;  // slots of the colliders attached to this body
    int solidCount = 0;         // how many of them are solid
    bool settled = false;       // its fields applied once, at the first step after it registered

    bool alive() const { return rb != nullptr; }
};

}  // namespace dw
