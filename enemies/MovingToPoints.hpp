#pragma once
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/World.hpp"
#include "session/IListener.hpp"

namespace dw {

class AudioSource;

// Carries its object along a list of waypoints with an eased speed profile
// and a rest at every waypoint reached: round a closed loop (cyclic), or to
// the end and back. With a target to follow it sits on the target instead.
// Moves the transform directly (no physics) and freezes on the play's
// stop-moving notice.
class MovingToPoints : public Behaviour, public IListener {
public:
    bool fixedUpdate = false;             // true: a step per fixed step; false: per rendered frame
    std::vector<Vector3> localWaypoints;  // offsets from the object's position on its first frame
    float speed = 2;                      // units per second along a segment's straight line
    bool cyclic = false;                  // after the last waypoint go on to the first
    float waitTime = 0;                   // seconds of game time resting at every waypoint reached
    float easeAmount = 0;                 // 0: constant speed (so is anything below); more: slow starts and ends
    static constexpr float kMostEase = 20;  // steeper than this, a move is a jump (and its curve loses its numbers)
    bool isLoop = true;                   // not cyclic: go on after the first time the end is reached
    AudioClip soundEndPoint;              // played on ASource whenever a pass reaches the end of the list
    Ref<Transform> followTarget;          // when set and still there, the object sits on it
    Ref<AudioSource> ASource;             // plays soundEndPoint

    static void Reflect(TypeBuilder<MovingToPoints>& t);
    std::string CheckLoaded() const override;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // One step: translates the object by this step's displacement, unless stopped.
    void Move();
    // The world displacement for this step, advancing along the path; zero while resting.
    Vector3 CalculatePlatformMovement();
    // The eased fraction of a segment for the linear fraction x in 0..1.
    float Ease(float x) const;

    void IOnStopMovingOn() override;
    void IOnStopMovingOff() override { isStop = false; }

    // The waypoints in world space, in the order the current pass runs them.
    const std::vector<Vector3>& GlobalWaypoints() const { return globalWaypoints; }
    int FromWaypointIndex() const { return fromWaypointIndex; }
    float PercentBetweenWaypoints() const { return percentBetweenWaypoints; }
    bool IsStopped() const { return isStop; }

private:
    void PlayEndSound();

    std::vector<Vector3> globalWaypoints;
    int fromWaypointIndex = 0;
    float percentBetweenWaypoints = 0;
    double nextMoveTime = 0;
    bool isStop = false;
};

}  // namespace dw
