/*
 * Moves an object along world-space waypoints by growing a linear fraction of the current segment,
 * easing it, and stepping to the resulting point. Update or FixedUpdate drives Move, as
 * fixedUpdate chooses, and the stop flag blocks both. Start has to build the world list first,
 * since an empty list gives no movement. At the end of a path that is not cyclic the list itself
 * is reversed, so the index still counts upward on the way back.
 */
#include "enemies/MovingToPoints.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/ContentRange.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Mathf.hpp"
#include "session/GlobalValue.hpp"

namespace dw {

DW_COMPONENT(MovingToPoints);

void MovingToPoints::Reflect(TypeBuilder<MovingToPoints>& t) {
    t.Field("fixedUpdate", &MovingToPoints::fixedUpdate)
        .Field("localWaypoints", &MovingToPoints::localWaypoints)
        .Field("speed", &MovingToPoints::speed)
        .Field("cyclic", &MovingToPoints::cyclic)
        .Field("waitTime", &MovingToPoints::waitTime)
        .Field("easeAmount", &MovingToPoints::easeAmount)
        .Field("isLoop", &MovingToPoints::isLoop)
        .Field("soundEndPoint", &MovingToPoints::soundEndPoint)
        .Field("followTarget", &MovingToPoints::followTarget)
        .Field("ASource", &MovingToPoints::ASource)
        .Method("IOnStopMovingOn", &MovingToPoints::IOnStopMovingOn)
        .Method("IOnStopMovingOff", &MovingToPoints::IOnStopMovingOff);
}

void MovingToPoints::Start() {
    // The origin is read once, so the path stays where it was in the world while the object moves
    // along it.
    Vector3 origin = transform().position();
    globalWaypoints.clear();
    for (Vector3 local : localWaypoints) globalWaypoints.push_back(local + origin);
}

void MovingToPoints::Update() {
    if (!fixedUpdate) Move();
}

std::string MovingToPoints::CheckLoaded() const {
    // Below 0 reads as 0; only too steep a curve is wrong.
    return easeAmount > kMostEase ? ContentRange::Outside("easeAmount", easeAmount, 0, kMostEase) : std::string();
}

void MovingToPoints::FixedUpdate() {
    if (fixedUpdate) Move();
}

void MovingToPoints::Move() {
    if (isStop) return;
    Vector3 step = CalculatePlatformMovement();
    if (step != Vector3::zero()) transform().Translate(step);
}

float MovingToPoints::Ease(float x) const {
    float a = std::max(easeAmount, 0.0f) + 1;
    float up = std::pow(x, a);
    return up / (up + std::pow(1 - x, a));
}

Vector3 MovingToPoints::CalculatePlatformMovement() {
    Vector3 here = transform().position();
    if (followTarget) return followTarget->position() - here;
    const double now = time().time();
    const int n = static_cast<int>(globalWaypoints.size());
    // Without waypoints there is nowhere to go.
    if (now < nextMoveTime || n == 0) return Vector3::zero();

    // A cyclic path lets the index reach n; with 3 waypoints, 3 wraps to 0 here.
    fromWaypointIndex %= n;
    const int toIndex = (fromWaypointIndex + 1) % n;
    const Vector3 from = globalWaypoints[static_cast<std::size_t>(fromWaypointIndex)];
    const Vector3 to = globalWaypoints[static_cast<std::size_t>(toIndex)];
    const float length = Vector3::Distance(from, to);
    // A segment of no length is done at once, whatever the time step.
    percentBetweenWaypoints =
        length > 0 ? Mathf::Clamp01(percentBetweenWaypoints + time().deltaTime() * speed / length) : 1;
    const Vector3 target = Vector3::Lerp(from, to, Ease(percentBetweenWaypoints));

    if (percentBetweenWaypoints >= 1) {
        percentBetweenWaypoints = 0;
        ++fromWaypointIndex;
        // With 3 waypoints the pass ends when the index becomes 2. Reversing the list makes the
        // point just reached the new first one.
        if (!cyclic && fromWaypointIndex >= n - 1) {
            if (!isLoop) SetEnabled(false);
            PlayEndSound();
            fromWaypointIndex = 0;
            std::reverse(globalWaypoints.begin(), globalWaypoints.end());
        }
        nextMoveTime = now + waitTime;
    }
    // The target was computed before the index and list changed, so this step still lands on the
    // waypoint, even when the component has just been disabled.
    return target - here;
}

void MovingToPoints::PlayEndSound() {
    if (!ASource) return;
    ASource->clip = soundEndPoint;
    ASource->volume = GlobalValue::isSound ? 1 : 0;
    ASource->Play();
}

void MovingToPoints::IOnStopMovingOn() {
    Log::Debug("IOnStopMovingOn");
    isStop = true;
}

}  // namespace dw
