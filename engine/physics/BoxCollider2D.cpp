/*
 * Supplies the box's unscaled fields, with radius 0, from which Collider2D derives world geometry,
 * bounds and nearest points.
 */
#include "engine/physics/BoxCollider2D.hpp"

#include "engine/core/GameObject.hpp"

namespace dw {

DW_COMPONENT(BoxCollider2D);

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) { t.Inherit<Collider2D>().Field("size", &BoxCollider2D::size); }

ColliderShape BoxCollider2D::shape() const { return {offset, size, 0, ColliderShape2D::Box, isTrigger}; }

}  // namespace dw
