#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/physics/RaycastHit2D.hpp"

namespace dw {

class GameObject;

// What the last probe of a ray-cast mover found.
struct CollisionInfo {
    bool above = false;
    bool below = false;
    bool left = false;
    bool right = false;
    RaycastHit2D ClosestHit;
    Ref<GameObject> hitBelowObj;
    Ref<GameObject> hitAboveObj;
    bool isGrounedAhead = false;
    bool climbingSlope = false;
    bool descendingSlope = false;
    float slopeAngle = 0;     // degrees
    float slopeAngleOld = 0;  // degrees, of the probe before
    Vector3 velocityOld;
    int faceDir = 0;  // -1 or 1 once set
    bool fallingThroughPlatform = false;

    // Clears the flags of one probe; the hits, facing and platform state carry over.
    void Reset() {
        above = below = left = right = false;
        isGrounedAhead = climbingSlope = descendingSlope = false;
        slopeAngleOld = slopeAngle;
        slopeAngle = 0;
    }
};

}  // namespace dw
