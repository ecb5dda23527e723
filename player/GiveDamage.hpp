#pragma once
#include "engine/core/World.hpp"

namespace dw {

// A trigger that hurts whatever holding the damage contract touches it,
// once on entry or on every fixed step while it stays. Layers are not
// looked at: a rocket flying through is switched off as well.
class GiveDamage : public Behaviour {
public:
    int Damage = 20;          // health points per application
    bool damageOnce = false;  // true: once on entry; false: every fixed step inside

    static void Reflect(TypeBuilder<GiveDamage>& t);

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;

private:
    void Hit(Collider2D& other);
};

}  // namespace dw
