#pragma once
#include "engine/physics/Collider2D.hpp"

namespace dw {

// A rectangle aligned with its object's axes, centred at offset.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};  // width and height in the object's local units, before scale

    // The tuning fields, for scene data, copies and the inspector.
    static void Reflect(TypeBuilder<BoxCollider2D>& t);
    // A box of size centred at offset.
    ColliderShape shape() const override;
};

}  // namespace dw
