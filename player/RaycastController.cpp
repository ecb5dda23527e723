/*
 * Measures a box for ray casting: Awake finds the collider, then Start derives the ray spacing
 * from its inset bounds. Spacing must be recalculated when the box size or ray counts change, and
 * the origins whenever the box moves.
 */
#include "player/RaycastController.hpp"

#include <algorithm>

namespace dw {

DW_COMPONENT(RaycastController);

void RaycastController::Awake() {
    if (!boxcollider) boxcollider = GetComponent<BoxCollider2D>();
}

void RaycastController::Start() { CalculateRaySpacing(); }

Bounds RaycastController::ShrunkBounds() const {
    Bounds b = boxcollider ? boxcollider->bounds() : Bounds{Vector2(transform().position()), {}};
    b.Expand(skinWidth * -2);
    return b;
}

void RaycastController::CalculateRaySpacing() {
    Bounds b = ShrunkBounds();
    // One ray would divide by zero below. Four rays leave three gaps, so a height of 1.5 gives
    // 0.5.
    horizontalRayCount = std::max(2, horizontalRayCount);
    verticalRayCount = std::max(2, verticalRayCount);
    horizontalRaySpacing = b.size().y / static_cast<float>(horizontalRayCount - 1);
    verticalRaySpacing = b.size().x / static_cast<float>(verticalRayCount - 1);
}

void RaycastController::UpdateRaycastOrigins() {
    Bounds b = ShrunkBounds();
    raycastOrigins.bottomLeft = {b.min().x, b.min().y};
    raycastOrigins.bottomRight = {b.max().x, b.min().y};
    raycastOrigins.topLeft = {b.min().x, b.max().y};
    raycastOrigins.topRight = {b.max().x, b.max().y};
}

}  // namespace dw
