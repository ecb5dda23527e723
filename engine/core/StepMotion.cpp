/*
 * Records how far transforms moved and turned in a step, so that they can be drawn part of the way
 * between the poses before and after it. Between BeginStep and EndStep, Note keeps the earlier
 * pose; EndStep turns it into a delta and drops records that have nothing to blend. ShowDrawnPoses
 * then puts the blended poses into the transforms themselves until RestorePoses brings the logical
 * ones back. A transform's motionSlot_ must equal its record's index, or -1 without a record.
 */
#include "engine/core/StepMotion.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"

namespace dw {
namespace {

float TurnBetween(float from, float to) {
    // Most stepped objects only move: no division for them.
    if (from == to) return 0;
    // Takes the shorter way round: from 350 to 10 gives -340, which becomes 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

void StepMotion::BeginStep() {
    if (watchers_ == 0) {
        Clear();  // what was noted while something watched
        return;
    }
    recording_ = true;
    for (Record& r : records_) r.movedThisStep = false;
}

// Has to run before the pose is changed, since it stores the current pose as the starting point.
// Further calls in the same step keep the first one.
void StepMotion::Note(Transform& t) {
    if (t.motionSlot_ >= 0) {
        Record& r = records_[static_cast<std::size_t>(t.motionSlot_)];
        if (r.movedThisStep) return;
        r.before = t.localPosition_;
        r.beforeRotation = t.localRotation_;
        r.movedThisStep = true;
        return;
    }
    t.motionSlot_ = static_cast<int>(records_.size());
    Record r;
    r.transform = &t;
    r.before = t.localPosition_;
    r.beforeRotation = t.localRotation_;
    r.movedThisStep = true;
    records_.push_back(r);
}

void StepMotion::EndStep() {
    if (!recording_) return;
    recording_ = false;
    // Walk backwards: removal swaps the last record into the hole.
    for (std::size_t i = records_.size(); i-- > 0;) {
        Record& r = records_[i];
        const Transform& t = *r.transform;
        r.delta = t.localPosition_ - r.before;
        r.deltaRotation = TurnBetween(r.beforeRotation, t.localRotation_);
        bool still = r.delta == Vector3{} && r.deltaRotation == 0;
        // A longer move counts as a jump and is not blended, so the transform is drawn at its new
        // place at once.
        bool jumped = r.delta.magnitude() > kJumpDistance;
        if (!r.movedThisStep || still || jumped) RemoveAt(i);
    }
}

void StepMotion::Forget(Transform& t) {
    if (t.motionSlot_ >= 0) RemoveAt(static_cast<std::size_t>(t.motionSlot_));
}

void StepMotion::Clear() {
    while (!records_.empty()) RemoveAt(records_.size() - 1);
}

void StepMotion::RemoveAt(std::size_t index) {
    records_[index].transform->motionSlot_ = -1;
    if (index + 1 != records_.size()) {
        // Removing index 0 of three moves the last record there, so that transform's slot must
        // change from 2 to 0.
        records_[index] = records_.back();
        records_[index].transform->motionSlot_ = static_cast<int>(index);
    }
    records_.pop_back();
}

Vector3 StepMotion::DrawnPosition(const Transform& t, float fraction) const {
    Vector3 drawn = t.position();
    if (shown_) return drawn;
    for (const Transform* at = &t; at; at = at->parent()) {
        if (at->motionSlot_ < 0) continue;
        Vector3 local = records_[static_cast<std::size_t>(at->motionSlot_)].delta * (fraction - 1);
        const Transform* parent = at->parent();
        // Subtracting the parent's transformed origin leaves only the offset, turned and scaled
        // into world space. Each moving ancestor adds its own lag this way.
        drawn += parent ? parent->TransformPoint(local) - parent->TransformPoint({}) : local;
    }
    return drawn;
}

void StepMotion::ShowDrawnPoses(float fraction) {
    if (shown_) return;
    shown_ = true;
    float behind = 1 - fraction;
    for (Record& r : records_) {
        Transform& t = *r.transform;
        // Only this loop saves the logical pose, and RestorePoses writes it back for every record,
        // so no record may be added in between.
        r.logical = t.localPosition_;
        r.logicalRotation = t.localRotation_;
        // With a logical x of 10, a delta of 4 and a fraction of 0.25, x is drawn at 7.
        t.SetLocalPoseQuietly(r.logical - r.delta * behind, r.logicalRotation - r.deltaRotation * behind);
    }
}

void StepMotion::RestorePoses() {
    if (!shown_) return;
    shown_ = false;
    for (Record& r : records_) r.transform->SetLocalPoseQuietly(r.logical, r.logicalRotation);
    // Leave every subtree clean, as it was: a transform's version grows only
    // when it turns dirty, so a subtree left dirty here would hide the next real move.
    for (Record& r : records_) r.transform->CleanSubtree();
}

}  // namespace dw
