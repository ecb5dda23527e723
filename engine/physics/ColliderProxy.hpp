#pragma once
#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <cstddef>
#include <cstdint>

#include "engine/physics/BodyHandle.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/FixtureHandle.hpp"
#include "engine/physics/TriggerGrid.hpp"
#include "engine/physics/WorldShape.hpp"

namespace dw {

class GameObject;
class Transform;

// The physics world's record of one registered collider: what it looked
// like at the last sync, where it sits in the tree and, for a solid one,
// its Box2D fixture. The first two cache lines hold what the per-step
// walks read (the sync, moving bodies, the trigger pass); the rest is read
// only when something changes.
struct alignas(64) ColliderProxy {
    Collider2D* collider = nullptr;  // null while the slot is free or waiting to be freed
    b2AABB fat{};                    // the pair box: trigger pairs are kept while these overlap
    ColliderShape localShape;        // the collider's shape fields at the last sync
    int layer = 0;
    int body = -1;                   // body table index of the attached Rigidbody2D, or -1
    bool bound = false;              // on its body (or its own static one); false until the first sync
    std::uint8_t heard = 0xFF;       // BehaviourCall bits that behaviours receiving its contacts define
    bool rejoined = false;           // began to hear trigger calls this step: a pair it is found in may touch already

    Transform* transform = nullptr;
    GameObject* object = nullptr;
    std::uint32_t version = 0;       // transform version at the last sync
    bool treeStale = false;          // the tree entry lags behind the shape
    WorldShape shape;                // its own first 40 bytes are the ones read every step

    int treeId = -1;
    std::size_t chainKey = 0;        // the ancestors at the last sync; a change re-attaches the collider
    TriggerGrid::Range cells;        // the grid cells the pair box touches
    b2Vec2 lastMove{0, 0};           // how far the shape's centre moved when the pair box was last made

    // Solid colliders only. The fixture is declared last so that it goes before the body it may be on.
    BodyHandle ownBody;              // a static Box2D body for a solid collider on no Rigidbody2D
    FixtureHandle fixture;
    b2Transform fixturePose;         // collider frame relative to the Box2D body it is on
    ColliderGeometry fixtureGeometry;  // the shape the fixture was made from

    bool trigger() const { return localShape.isTrigger; }
    bool alive() const { return collider != nullptr; }
};

}  // namespace dw
