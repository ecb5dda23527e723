/*
 * Supplies the circle's unscaled fields, with an empty size, from which Collider2D derives world
 * geometry, bounds and nearest points.
 */
#include "engine/physics/CircleCollider2D.hpp"

#include "engine/core/GameObject.hpp"

namespace dw {

DW_COMPONENT(CircleCollider2D);

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
    t.Inherit<Collider2D>().Field("radius", &CircleCollider2D::radius);
}

ColliderShape CircleCollider2D::shape() const { return {offset, {}, radius, ColliderShape2D::Circle, isTrigger}; }

}  // namespace dw
