#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ObjectPool.hpp"
#include "engine/core/Vector3.hpp"

namespace dw {

class GameObject;
class Object;

// Position, rotation (degrees about the depth axis, counter-clockwise) and
// scale of a scene object, local to its parent, with the world values
// derived on demand. Every transform belongs to exactly one GameObject.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    const std::shared_ptr<Object*>& lifeToken() const;

    // World. A root's is its local one: read every frame for most objects, it needs no matrix (and no call).
    Vector3 position() const { return parent_ ? WorldPosition() : localPosition_; }
    void SetPosition(Vector3 world);
    float rotation() const;  // world, degrees
    void SetRotation(float worldDegrees);
    Vector3 lossyScale() const;  // world scale, ignoring any shear from rotated parents

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 local);
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);

    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    // Turns about the depth axis through this object's own position.
    void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }

    // The unit vectors of the local x and y axes in world space.
    Vector2 right() const;
    Vector2 up() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return parent_; }
    // Moves this transform under newParent (nullptr: a root). worldPositionStays
    // keeps the world position, rotation and scale; otherwise the local values are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    using ChildList = std::vector<Transform*, PoolAllocator<Transform*>>;
    const ChildList& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // The direct child with this name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too

    // Grows whenever the world transform changes (own or an ancestor's
    // change), so systems that mirror transforms can tell what moved.
    std::uint32_t version() const { return version_; }

private:
    friend class World;
    friend class StepMotion;
    // For removal: unlinks from the parent and children without any callback.
    void Unlink();
    // A fixed step is about to change the local pose: the step motion keeps the pose before it.
    void NoteMove();
    // Sets the local pose for drawing only: no version, no change count.
    void SetLocalPoseQuietly(Vector3 position, float rotation);
    void DirtySubtreeQuietly();
    // Computes the world pose of this transform and all below it.
    void CleanSubtree() const;

    struct Affine {
        float a = 1, b = 0, c = 0, d = 1;  // columns: (a, b) is the x axis, (c, d) the y axis
        float tx = 0, ty = 0, z = 0;
        float rotation = 0;
        bool mirrored = false;
    };
    const Affine& World() const;
    Vector3 WorldPosition() const;
    void MarkDirty();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    ChildList children_;
    Vector3 localPosition_;
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
    mutable Affine world_;
    mutable bool dirty_ = true;
    std::uint32_t version_ = 0;
    int motionSlot_ = -1;  // this transform's record in the world's StepMotion, -1 for none
};

}  // namespace dw
