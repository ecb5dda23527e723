#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Vector3.hpp"

namespace dw {

class Transform;

// What each transform did in the latest fixed step, so that a frame drawn
// between two steps shows every stepped object (the camera too) where it is
// at that moment instead of where the last step left it. Physics and the
// camera step at 50 Hz while frames come at 60 Hz or more: without this one
// frame in six would repeat the view of the one before.
//
// Only drawing sees the in-between poses: ShowDrawnPoses moves the stepped
// transforms back by the part of their last step the frame has not reached
// yet, without any version or change count, and RestorePoses puts them back.
// Position and rotation are blended; scale is drawn as it is. What shows
// them (the renderer, the motion trace) watches while it lives: in a world
// nobody watches (a benchmark's, a test's without a renderer) the steps note
// nothing and everything is drawn where it is.
class StepMotion {
public:
    // A step that moves a transform further than this is a jump (a respawn,
    // a copy placed in a step): it is drawn at its new place at once.
    static constexpr float kJumpDistance = 2;  // world units

    StepMotion() { records_.reserve(256); }  // everything a fixed step moves, from the start
    StepMotion(const StepMotion&) = delete;
    StepMotion& operator=(const StepMotion&) = delete;

    void Watch() { ++watchers_; }
    void Unwatch() { --watchers_; }

    void BeginStep();
    void EndStep();
    bool recording() const { return recording_; }
    // Called by a transform just before a fixed step changes its local pose.
    void Note(Transform& t);
    // Called when a transform is removed or changes parent.
    void Forget(Transform& t);
    void Clear();

    // fraction is how far the frame is from the last step's start (0) to its end (1).
    void ShowDrawnPoses(float fraction);
    void RestorePoses();
    // Where a frame drawn at this fraction shows the transform, for code that
    // follows a stepped object on screen in Update (a parallax layer reading
    // the camera). Exact for moves by translation, the parent's included.
    Vector3 DrawnPosition(const Transform& t, float fraction) const;
    // Transforms that moved in the latest step.
    std::size_t moving() const { return records_.size(); }

    // Shows the drawn poses while it lives.
    class Shown {
    public:
        Shown(StepMotion& motion, float fraction) : motion_(motion) { motion_.ShowDrawnPoses(fraction); }
        ~Shown() { motion_.RestorePoses(); }
        Shown(const Shown&) = delete;
        Shown& operator=(const Shown&) = delete;

    private:
        StepMotion& motion_;
    };

private:
    struct Record {
        Transform* transform = nullptr;
        Vector3 before;           // local position when the step began
        float beforeRotation = 0; // local rotation then, degrees
        Vector3 delta;            // what the step did to the local position
        float deltaRotation = 0;  // and to the rotation, degrees, -180..180
        bool movedThisStep = false;
        Vector3 logical;          // the pose gameplay knows, kept while the drawn one shows
        float logicalRotation = 0;
    };

    void RemoveAt(std::size_t index);

    std::vector<Record> records_;
    int watchers_ = 0;
    bool recording_ = false;
    bool shown_ = false;
};

}  // namespace dw
