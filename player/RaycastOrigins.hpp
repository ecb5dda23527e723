#pragma once
#include "engine/core/Vector2.hpp"

namespace dw {

// The four corners of a mover's box, inset by the skin width, in world space.
struct RaycastOrigins {
    Vector2 topLeft;
    Vector2 topRight;
    Vector2 bottomLeft;
    Vector2 bottomRight;
};

}  // namespace dw
