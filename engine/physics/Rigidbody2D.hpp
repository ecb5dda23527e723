#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/core/Vector2.hpp"

namespace dw {

class PhysicsWorld;

// Dynamic: moved by its velocity, gravity and solid contacts.
// Kinematic: moved only by its velocity and by changes of its transform.
// Static: moved only by changes of its transform.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Makes its object and the colliders on it and its children (down to the
// next Rigidbody2D) one moving body. The physics step writes the body's
// motion back to the transform; moving the transform by code moves the body.
// Field changes take effect at the next fixed step (at the one after, when
// made in a FixedUpdate that runs after the body's own), or at once when the
// velocity is set.
class Rigidbody2D : public Behaviour {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;  // how the body moves
    float gravityScale = 1;       // multiple of the world's gravity on a dynamic body
    float mass = 1;               // kilograms of a dynamic body, whatever its colliders' sizes
    float linearDamping = 0;      // per second: how fast a dynamic body's velocity decays on its own
    bool freezeRotation = false;  // true: contacts never turn the body
    bool canSleep = true;         // false: the solver never lets the body rest (it stays awake)

    // The tuning fields, for scene data, copies and the inspector.
    static void Reflect(TypeBuilder<Rigidbody2D>& t);

    // The fields above, as the physics world applies them.
    struct Settings {
        RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
        float gravityScale = 1;
        float mass = 1;
        float linearDamping = 0;
        bool freezeRotation = false;
        bool canSleep = true;
        bool operator==(const Settings&) const = default;
    };
    // The current fields as Settings.
    Settings settings() const { return {bodyType, gravityScale, mass, linearDamping, freezeRotation, canSleep}; }

    // Units per second; a static body reports zero.
    Vector2 velocity() const;
    // Takes effect at once; ignored by a static body.
    void SetVelocity(Vector2 unitsPerSecond);
    // Whether bodyType is Kinematic.
    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }

    // Joins and leaves the world's physics (made on first use).
    void OnEnable() override;
    void OnDisable() override;
    // Tells the physics world when a field changed, before its step.
    void FixedUpdate() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;  // set while registered
    int id_ = -1;
    Vector2 velocity_;  // kept here while no physics world holds the body
    Settings synced_;   // what the physics world last applied
};

}  // namespace dw
