#pragma once
#include <vector>

#include "player/CollisionInfo.hpp"
#include "player/RaycastController.hpp"

namespace dw {

// A collision probe for a box: casts one frame's displacement against solid
// geometry, slopes and one-way ("Through") platforms and records what it
// found in `collisions`. It never moves the body.
class Controller2D : public RaycastController {
public:
    float maxClimbAngle = 80;            // degrees: the steepest slope horizontal motion climbs
    float maxDescendAngle = 80;          // degrees: the steepest slope downward motion follows
    float checkGroundAheadLength = 0.35f;  // world units
    CollisionInfo collisions;
    Vector2 playerInput;
    bool HandlePhysic = true;  // false skips the horizontal and vertical probes
    bool inverseGravity = false;
    bool isFacingRight = false;
    bool ignoreCheckGroundAhead = true;
    bool isWall = false;

    static void Reflect(TypeBuilder<Controller2D>& t);

    void Start() override;
    // Probes the displacement velocity (world units for this frame).
    void Move(Vector3 velocity, Vector2 input, bool standingOnPlatform);
    void Move(Vector3 velocity, bool standingOnPlatform, bool _isFacingRight, bool _ignoreCheckGroundAhead);
    bool CheckGroundedAhead(Vector3 velocity);
    void ResetFallingThroughPlatform();

private:
    RaycastHit2D Cast(Vector2 origin, Vector2 direction, float length) const;
    // Casts fanOrigins_ together into fanHits_: hit i is what Cast(fanOrigins_[i], direction, length) reports.
    void CastFan(Vector2 direction, float length);
    void HorizontalCollisions(Vector3& v);
    void VerticalCollisions(Vector3& v);
    void ClimbSlope(Vector3& v, float slopeAngle);
    void DescendSlope(Vector3& v);
    bool PassesThrough(const RaycastHit2D& hit, float direction);

    std::vector<Vector2> fanOrigins_;  // one side's rays, reused every probe
    std::vector<RaycastHit2D> fanHits_;
};

}  // namespace dw
