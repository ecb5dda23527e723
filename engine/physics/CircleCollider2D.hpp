#pragma once
#include "engine/physics/Collider2D.hpp"

namespace dw {

// A circle centred at offset; a non-uniform scale uses the larger axis.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  // local units, before scale

    // The tuning fields, for scene data, copies and the inspector.
    static void Reflect(TypeBuilder<CircleCollider2D>& t);
    // A circle of radius centred at offset.
    ColliderShape shape() const override;
};

}  // namespace dw
