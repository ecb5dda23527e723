#pragma once
#include "engine/core/Vector2.hpp"

namespace dw {

class Collider2D;

// The result of a ray or circle cast: empty (false) when nothing was hit.
// The collider stays valid until the end of the frame at least.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;        // world point on the hit collider's surface
    Vector2 normal;       // unit surface normal at point, facing the cast
    float distance = 0;   // world units along the cast to the hit
    float fraction = 0;   // distance as a fraction of the cast's length (0 for an unlimited one)

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace dw
