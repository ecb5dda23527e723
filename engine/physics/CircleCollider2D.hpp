#pragma once
#include "engine/physics/Collider2D.hpp"

namespace dw {

// A circle centred at offset; a non-uniform scale uses the larger axis.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  // local units, before scale

    static void Reflect(TypeBuilder<CircleCollider2D>& t);
    ColliderSpec spec() const override;
};

}  // namespace dw
