/*
 * Holds a tree of local poses and works out a node's world matrix only when something reads it.
 * The local setters store a value and call MarkDirty, which flags the subtree and raises versions;
 * readers go through World(), which caches its result. World-space setters convert into the
 * parent's space and end in the local setters. The quiet functions flag a subtree without touching
 * versions, and CleanSubtree refreshes it.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "engine/core/Assert.hpp"
#include "engine/core/World.hpp"

namespace dw {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

}  // namespace

const std::shared_ptr<Object*>& Transform::lifeToken() const { return owner_.lifeToken(); }

// The recursive call cleans the ancestors first, so a clean node never sits under a dirty one.
// Example: under an unscaled parent at (10, 0) turned 90 degrees, a child at local (2, 0) gets tx
// = 0*2 - 1*0 + 10 = 10 and ty = 1*2 + 0*0 + 0 = 2.
const Transform::Affine& Transform::World() const {
    if (!dirty_) return world_;
    float r = localRotation_ * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    Affine local;
    local.a = cs * localScale_.x;
    local.b = sn * localScale_.x;
    local.c = -sn * localScale_.y;
    local.d = cs * localScale_.y;
    local.tx = localPosition_.x;
    local.ty = localPosition_.y;
    local.z = localPosition_.z;
    local.rotation = localRotation_;
    // Two negative scales make a half turn, not a mirror, so the sign of the product decides.
    local.mirrored = localScale_.x * localScale_.y < 0;
    if (parent_) {
        const Affine& p = parent_->World();
        world_.a = p.a * local.a + p.c * local.b;
        world_.b = p.b * local.a + p.d * local.b;
        world_.c = p.a * local.c + p.c * local.d;
        world_.d = p.b * local.c + p.d * local.d;
        world_.tx = p.a * local.tx + p.c * local.ty + p.tx;
        world_.ty = p.b * local.tx + p.d * local.ty + p.ty;
        // Depth only adds up: the parent's scale and rotation do not touch it.
        world_.z = p.z + local.z;
        // Under a mirrored parent a counter-clockwise local turn shows clockwise.
        world_.rotation = p.rotation + (p.mirrored ? -local.rotation : local.rotation);
        // Two mirrors cancel out.
        world_.mirrored = p.mirrored != local.mirrored;
    } else {
        world_ = local;
    }
    dirty_ = false;
    return world_;
}

void Transform::MarkDirty() {
    // A clean transform never has a dirty ancestor, so a dirty one already
    // has a dirty subtree and the walk can stop there.
    if (dirty_) return;
    dirty_ = true;
    ++version_;
    owner_.world().NoteTransformChange();
    for (Transform* child : children_) child->MarkDirty();
}

Vector3 Transform::WorldPosition() const {
    const Affine& w = World();
    return {w.tx, w.ty, w.z};
}

void Transform::SetPosition(Vector3 world) {
    DW_ASSERT(world.IsFinite(), "a position must be finite");
    // Tested again for builds where the assert lets execution go on: one NaN here would reach the
    // whole subtree through World().
    if (!world.IsFinite()) return;
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

float Transform::rotation() const { return parent_ ? World().rotation : localRotation_; }

void Transform::SetRotation(float worldDegrees) {
    DW_ASSERT(std::isfinite(worldDegrees), "a rotation must be finite");
    if (!std::isfinite(worldDegrees)) return;
    if (!parent_) {
        SetLocalRotation(worldDegrees);
        return;
    }
    const Affine& p = parent_->World();
    float relative = worldDegrees - p.rotation;
    // Undoes the sign flip in World(). Under a mirrored parent at 30 degrees, a wanted 50 gives
    // relative 20 and local -20, which World() turns back into 30 + 20 = 50.
    SetLocalRotation(p.mirrored ? -relative : relative);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* t = parent_; t; t = t->parent_) {
        s.x *= t->localScale_.x;
        s.y *= t->localScale_.y;
        s.z *= t->localScale_.z;
    }
    return s;
}

void Transform::NoteMove() {
    StepMotion& motion = owner_.world().stepMotion();
    if (motion.recording() && !owner_.staged()) motion.Note(*this);
}

void Transform::SetLocalPoseQuietly(Vector3 position, float rotation) {
    localPosition_ = position;
    localRotation_ = rotation;
    DirtySubtreeQuietly();
}

void Transform::DirtySubtreeQuietly() {
    dirty_ = true;
    for (Transform* child : children_) child->DirtySubtreeQuietly();
}

// A node left dirty by a quiet change would stop MarkDirty, so a later move of its parent would
// not raise its version.
void Transform::CleanSubtree() const {
    World();
    for (const Transform* child : children_) child->CleanSubtree();
}

void Transform::SetLocalPosition(Vector3 local) {
    DW_ASSERT(local.IsFinite(), "a position must be finite");
    if (!local.IsFinite()) return;
    // Has to precede the assignment, or the new position would be noted as the old one.
    NoteMove();
    localPosition_ = local;
    dirty_ = false;  // force the walk: MarkDirty skips dirty nodes
    MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
    DW_ASSERT(std::isfinite(degrees), "a rotation must be finite");
    if (!std::isfinite(degrees)) return;
    NoteMove();
    localRotation_ = degrees;
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
    DW_ASSERT(scale.IsFinite(), "a scale must be finite");
    if (!scale.IsFinite()) return;
    // No NoteMove here, since step motion blends position and rotation but not scale.
    localScale_ = scale;
    dirty_ = false;
    MarkDirty();
}

Vector2 Transform::right() const {
    const Affine& w = World();
    return Vector2{w.a, w.b}.normalized();
}

Vector2 Transform::up() const {
    const Affine& w = World();
    return Vector2{w.c, w.d}.normalized();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Affine& w = World();
    return {w.a * local.x + w.c * local.y + w.tx, w.b * local.x + w.d * local.y + w.ty, w.z + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Affine& w = World();
    float det = w.a * w.d - w.b * w.c;
    // SetPosition under such a flattened parent therefore sets local x and y to 0 and still keeps
    // the depth.
    if (std::fabs(det) < 1e-12f) return {0, 0, world.z - w.z};  // a zero scale has no inverse
    float dx = world.x - w.tx, dy = world.y - w.ty;
    return {(w.d * dx - w.c * dy) / det, (-w.b * dx + w.a * dy) / det, world.z - w.z};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    DW_ASSERT(!(newParent && newParent->IsChildOf(*this)), "a transform cannot join its own subtree");
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // These read through the old parent, so they must be taken before the links change.
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 gives local 3; under 0 it stays 6, as no local
        // value could restore it.
        auto divide = [](float v, float by) { return by != 0 ? v / by : v; };
        localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)};
        dirty_ = false;
        MarkDirty();
        // During a recorded step these setters can note a pose, so Forget has to stay after them.
        SetRotation(worldRot);
        SetPosition(worldPos);
    } else {
        dirty_ = false;
        MarkDirty();
    }
    // Its local pose now means something else: blending from the old one would draw it astray.
    if (motionSlot_ >= 0) owner_.world().stepMotion().Forget(*this);
    owner_.OnParentChanged();
}

void Transform::Unlink() {
    if (parent_) std::erase(parent_->children_, this);
    parent_ = nullptr;
    children_.clear();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Takes one name per round: "Body/Arm" looks for a child "Body", then for "Arm" below it. Among
// children of the same name the first wins, a miss at any level gives nullptr, and an empty path
// gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->children_) {
            if (child->gameObject().name == name) {
                next = child;
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace dw
