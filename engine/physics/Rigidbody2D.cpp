/*
 * Passes velocity calls and registration to the physics world while physics_ is set, and works on
 * the local velocity_ otherwise. OnEnable registers the body and OnDisable removes it; in between,
 * each FixedUpdate compares the fields with synced_ and reports a difference, so plain field
 * writes need no setter.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include "engine/core/Assert.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace dw {

DW_COMPONENT(Rigidbody2D);

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
    t.Field("bodyType", &Rigidbody2D::bodyType, {"Dynamic", "Kinematic", "Static"})
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("mass", &Rigidbody2D::mass)
        .Field("linearDamping", &Rigidbody2D::linearDamping)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation)
        .Field("canSleep", &Rigidbody2D::canSleep);
}

Vector2 Rigidbody2D::velocity() const { return physics_ ? physics_->VelocityOf(*this) : velocity_; }

void Rigidbody2D::SetVelocity(Vector2 unitsPerSecond) {
    DW_ASSERT(unitsPerSecond.IsFinite(), "a velocity must be finite");
    // If execution gets past the assertion, a non-finite velocity is dropped and the body keeps
    // the one it had.
    if (!unitsPerSecond.IsFinite()) return;
    if (physics_) physics_->SetVelocity(*this, unitsPerSecond);
    else velocity_ = unitsPerSecond;
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Of(world()).Add(*this); }

void Rigidbody2D::OnDisable() {
    if (physics_) physics_->Remove(*this);
}

void Rigidbody2D::FixedUpdate() {
    // Checked here, where this object is at hand anyway, rather than by the step's walk over every body.
    if (physics_ && !(settings() == synced_)) physics_->NoteFieldsChanged(*this);
}

}  // namespace dw
