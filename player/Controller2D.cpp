/*
 * Tests one frame's displacement with rays and writes the findings to collisions. Move works on a
 * copy of the displacement that each stage may shorten or bend before the next one reads it:
 * descending, horizontal, vertical, then the ground ahead. Ray origins and the reset have to come
 * before these stages. The caller's displacement stays unchanged; only the recorded state reports
 * the result.
 */
#include "player/Controller2D.hpp"

#include <cmath>

#include "engine/core/Mathf.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"

namespace dw {

DW_COMPONENT(Controller2D);

void Controller2D::Reflect(TypeBuilder<Controller2D>& t) {
    t.Inherit<RaycastController>()
        .Field("maxClimbAngle", &Controller2D::maxClimbAngle)
        .Field("maxDescendAngle", &Controller2D::maxDescendAngle)
        .Field("checkGroundAheadLength", &Controller2D::checkGroundAheadLength)
        .Field("HandlePhysic", &Controller2D::HandlePhysic)
        .Field("inverseGravity", &Controller2D::inverseGravity)
        .Method("ResetFallingThroughPlatform", &Controller2D::ResetFallingThroughPlatform);
}

void Controller2D::Start() {
    RaycastController::Start();
    // The horizontal rays are multiplied by faceDir, so it needs a side before the first sideways
    // motion; 0 would leave them without a direction.
    collisions.faceDir = 1;
}

RaycastHit2D Controller2D::Cast(Vector2 origin, Vector2 direction, float length) const {
    return Physics2D::Raycast(world(), origin, direction, length, collisionMask);
}

void Controller2D::CastFan(Vector2 direction, float length) {
    fanHits_.resize(fanOrigins_.size());
    Physics2D::RaycastParallel(world(), fanOrigins_, direction, length, collisionMask, QueryTriggers::Hit, fanHits_);
}

void Controller2D::Move(Vector3 velocity, bool standingOnPlatform, bool _isFacingRight, bool _ignoreCheckGroundAhead) {
    isFacingRight = _isFacingRight;
    ignoreCheckGroundAhead = _ignoreCheckGroundAhead;
    // No input is passed on, so this overload cannot start a drop through a one-way platform.
    Move(velocity, Vector2{}, standingOnPlatform);
}

void Controller2D::Move(Vector3 velocity, Vector2 input, bool standingOnPlatform) {
    Vector3 v = velocity;
    CalculateRaySpacing();
    UpdateRaycastOrigins();
    // Saves the last slope angle as slopeAngleOld, so it has to run before DescendSlope writes a
    // new one.
    collisions.Reset();
    // Kept before any slope bends v; HorizontalCollisions returns to it when a descent turns into
    // a climb.
    collisions.velocityOld = v;
    playerInput = input;
    // Without sideways motion the last direction stays, and the horizontal probe keeps testing
    // that side.
    if (v.x != 0) collisions.faceDir = static_cast<int>(Mathf::Sign(v.x));
    if (v.y < 0) DescendSlope(v);
    if (HandlePhysic) {
        HorizontalCollisions(v);
        if (v.y != 0) VerticalCollisions(v);
    }
    CheckGroundedAhead(v);
    // Comes last, so the caller's word that a platform carries the body wins over a probe that
    // found no floor.
    if (standingOnPlatform) collisions.below = true;
}

void Controller2D::HorizontalCollisions(Vector3& v) {
    const float d = static_cast<float>(collisions.faceDir);
    // A nearly still body still probes a short distance, so a wall it stands against is noticed.
    float length = std::fabs(v.x) < skinWidth ? 0.125f : std::fabs(v.x) + skinWidth;
    isWall = false;
    const Vector2 up = transform().up();
    const Vector2 corner = d == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    fanOrigins_.resize(static_cast<std::size_t>(horizontalRayCount));
    for (int i = 0; i < horizontalRayCount; ++i) fanOrigins_[static_cast<std::size_t>(i)] = corner + up * (horizontalRaySpacing * i);
    // All at once while each ray is as long as cast: a ray after a blocking hit is shorter and cast again alone.
    const float fanLength = length;
    CastFan(Vector2::right() * d, fanLength);
    for (int i = 0; i < horizontalRayCount; ++i) {
        const Vector2 origin = fanOrigins_[static_cast<std::size_t>(i)];
        RaycastHit2D hit = length == fanLength ? fanHits_[static_cast<std::size_t>(i)] : Cast(origin, Vector2::right() * d, length);
        // A distance of 0 would turn v.x into a step backwards of skinWidth and cut the later rays
        // to nothing.
        if (!hit || hit.distance == 0) continue;
        // Measured from the body's up: level ground gives 0 and an upright wall 90.
        float angle = Mathf::Angle(hit.normal, up);
        if (angle > 85 && angle < 95) isWall = true;
        // Only the lowest ray, cast from the bottom corner, may start a climb.
        if (i == 0 && angle <= maxClimbAngle) {
            // The body was taken to be going downhill but meets a rising slope, so the bent
            // displacement is dropped for the original one.
            if (collisions.descendingSlope) {
                collisions.descendingSlope = false;
                v = collisions.velocityOld;
            }
            float distanceToSlope = 0;
            // On reaching a new slope, the gap before it is covered level and only the rest
            // climbs. With v.x 0.5, hit distance 0.2 and skin 0.05, the gap is 0.15; the other
            // 0.35 becomes 0.175 on a 60 degree slope, giving 0.325 in all.
            if (angle != collisions.slopeAngleOld) {
                distanceToSlope = hit.distance - skinWidth;
                v.x -= distanceToSlope * d;
            }
            ClimbSlope(v, angle);
            v.x += distanceToSlope * d;
        }
        if (!collisions.climbingSlope || angle > maxClimbAngle) {
            v.x = (hit.distance - skinWidth) * d;
            // Later rays reach only as far as this hit, so a farther obstacle cannot replace a
            // nearer one.
            length = hit.distance;
            // A wall met on the slope shortens x, so y is recomputed to stay on the slope: at 45
            // degrees, x 0.2 gives y 0.2.
            if (collisions.climbingSlope) v.y = std::tan(collisions.slopeAngle * Mathf::Deg2Rad) * std::fabs(v.x);
            collisions.left = d == -1;
            collisions.right = d == 1;
            collisions.ClosestHit = hit;
        }
    }
}

bool Controller2D::PassesThrough(const RaycastHit2D& hit, float direction) {
    if (!hit.collider->gameObject().CompareTag("Through")) return false;
    // One-way platforms let a body through from below, or from above under inverse gravity.
    const float floorSide = inverseGravity ? -1.0f : 1.0f;
    if (direction == floorSide || hit.distance == 0 || collisions.fallingThroughPlatform) return true;
    // Holding down starts the drop. The flag then opens each "Through" platform until the delayed
    // reset, so the body is not caught again halfway.
    if (playerInput.y == -1) {
        collisions.fallingThroughPlatform = true;
        // The call goes by name, which has to match the method name registered in Reflect.
        Invoke("ResetFallingThroughPlatform", 0.2f);
        return true;
    }
    return false;
}

void Controller2D::VerticalCollisions(Vector3& v) {
    const float e = Mathf::Sign(v.y);
    float length = std::fabs(v.y) + skinWidth;
    const Vector2 corner = e == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
    // Shifted by v.x, so the rays test the column the body would occupy after its sideways step.
    auto originOf = [&](int i) { return corner + Vector2::right() * (verticalRaySpacing * i + v.x); };
    fanOrigins_.resize(static_cast<std::size_t>(verticalRayCount));
    for (int i = 0; i < verticalRayCount; ++i) fanOrigins_[static_cast<std::size_t>(i)] = originOf(i);
    // A hit shortens the rays after it, and on a slope moves them: those are cast again alone.
    const float fanLength = length, fanX = v.x;
    CastFan(Vector2::up() * e, fanLength);
    for (int i = 0; i < verticalRayCount; ++i) {
        const bool asCast = length == fanLength && v.x == fanX;
        const Vector2 origin = asCast ? fanOrigins_[static_cast<std::size_t>(i)] : originOf(i);
        RaycastHit2D hit = asCast ? fanHits_[static_cast<std::size_t>(i)] : Cast(origin, Vector2::up() * e, length);
        if (!hit || PassesThrough(hit, e)) continue;
        // The skin is taken off again: a downward hit at 0.3 with skin 0.05 leaves v.y at -0.25.
        v.y = (hit.distance - skinWidth) * e;
        length = hit.distance;
        // A climb at angle 0 has no slope to follow: dividing by tan(0) would give infinity.
        if (collisions.climbingSlope && collisions.slopeAngle != 0)
            v.x = v.y / std::tan(collisions.slopeAngle * Mathf::Deg2Rad) * Mathf::Sign(v.x);
        // These flags follow gravity, while the hit objects follow the ray: under inverse gravity
        // an upward hit sets below and hitAboveObj.
        collisions.below = inverseGravity ? e == 1 : e == -1;
        collisions.above = inverseGravity ? e == -1 : e == 1;
        collisions.ClosestHit = hit;
        collisions.hitBelowObj = nullptr;
        collisions.hitAboveObj = nullptr;
        if (e == -1) collisions.hitBelowObj = &hit.collider->gameObject();
        if (e == 1) collisions.hitAboveObj = &hit.collider->gameObject();
    }
    if (!collisions.climbingSlope) return;
    const float d = Mathf::Sign(v.x);
    // Casts again from the height the climb reaches, where the slope may change its angle; if it
    // does, x stops at the new surface.
    Vector2 origin = (d == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight) + transform().up() * v.y;
    RaycastHit2D hit = Cast(origin, transform().right() * d, std::fabs(v.x) + skinWidth);
    if (!hit) return;
    float angle = Mathf::Angle(hit.normal, transform().up());
    if (angle != collisions.slopeAngle) {
        v.x = (hit.distance - skinWidth) * d;
        collisions.slopeAngle = angle;
    }
}

void Controller2D::ClimbSlope(Vector3& v, float slopeAngle) {
    float moveDistance = std::fabs(v.x);
    float climbY = std::sin(slopeAngle * Mathf::Deg2Rad) * moveDistance;
    // An upward motion faster than the climb, such as a jump, is left alone. At 30 degrees with x
    // 0.4 the climb is 0.2, so v.y 0.5 stays and no climb is recorded.
    if (v.y > climbY) return;
    v.y = climbY;
    v.x = std::cos(slopeAngle * Mathf::Deg2Rad) * moveDistance * Mathf::Sign(v.x);
    collisions.below = true;
    collisions.climbingSlope = true;
    collisions.slopeAngle = slopeAngle;
}

void Controller2D::DescendSlope(Vector3& v) {
    const float d = Mathf::Sign(v.x);
    // The trailing corner is used, since going downhill it is the one nearest the slope.
    Vector2 origin = d == -1 ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    RaycastHit2D hit = Cast(origin, Vector2::down(), Physics2D::kInfinity);
    if (!hit) return;
    float angle = Mathf::Angle(hit.normal, Vector2::up());
    // The normal has to lean the way the body moves, which means the ground falls away in that
    // direction.
    if (angle == 0 || angle > maxDescendAngle || Mathf::Sign(hit.normal.x) != d) return;
    // The slope drops tan(angle) times x during this step: 0.3 at 45 degrees with x 0.3. A floor
    // farther below means the body is in the air.
    if (hit.distance - skinWidth > std::tan(angle * Mathf::Deg2Rad) * std::fabs(v.x)) return;
    float moveDistance = std::fabs(v.x);
    v.x = std::cos(angle * Mathf::Deg2Rad) * moveDistance * Mathf::Sign(v.x);
    // Subtracted from the fall already in v.y, not put in its place.
    v.y -= std::sin(angle * Mathf::Deg2Rad) * moveDistance;
    collisions.slopeAngle = angle;
    collisions.descendingSlope = true;
    collisions.below = true;
}

bool Controller2D::CheckGroundedAhead(Vector3 velocity) {
    Vector2 origin;
    // Looks down from the leading corner; without sideways motion, the facing given by the caller
    // decides which one that is.
    if (velocity.x == 0) origin = isFacingRight ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    else origin = collisions.faceDir == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    // The origins are those of the last Move, and a miss does not clear isGrounedAhead; only Reset
    // does.
    if (!Cast(origin, Vector2::down(), checkGroundAheadLength)) return false;
    collisions.isGrounedAhead = true;
    return true;
}

void Controller2D::ResetFallingThroughPlatform() { collisions.fallingThroughPlatform = false; }

}  // namespace dw
