#pragma once
#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <cstddef>
#include <cstdint>

#include "engine/physics/BodyHandle.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/FixtureHandle.hpp"
#include "engine/physics/WorldShape.hpp"

namespace dw {

class Transform;

// The physics world's record of one registered collider: what it looked
// like at the last sync, where it sits in the tree and, for a solid one,
// its Box2D fixture.
struct ColliderProxy {
    Collider2D* collider = nullptr;  // null while the slot is free or waiting to be freed
    Transform* transform = nullptr;
    std::uint32_t version = 0;       // transform version at the last sync
    std::size_t chainKey = 0;        // the ancestors at the last sync; a change re-attaches the collider
    ColliderSpec spec;
    int layer = 0;
    int treeId = -1;
    int body = -1;                   // body table index of the attached Rigidbody2D, or -1
    WorldShape shape;
    b2AABB aabb{};                   // tight world box of shape

    // Solid colliders only. The fixture is declared last so that it goes before the body it may be on.
    BodyHandle ownBody;              // a static Box2D body for a solid collider on no Rigidbody2D
    FixtureHandle fixture;
    b2Transform fixturePose;         // collider frame relative to the Box2D body it is on
    ColliderGeometry fixtureGeometry;  // the shape the fixture was made from

    bool trigger() const { return spec.isTrigger; }
    bool alive() const { return collider != nullptr; }
};

}  // namespace dw
