#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/World.hpp"
#include "player/ICanTakeDamage.hpp"

namespace dw {

// A hazard that hurts the player's submarine when it touches it. A killable
// one is destroyed by any damage that reaches it (a rocket), except while
// the submarine dashes into it.
class ObstacleDamage : public Behaviour, public ICanTakeDamage {
public:
    int dealDamage = 30;            // health points dealt on contact; 0: harmless and silent
    bool destroyedWhenHit = false;  // destroys itself after touching the submarine
    bool canBeKill = false;         // damage through the contract destroys it
    AudioClip contactSound;         // played on every contact
    Ref<GameObject> destroyFX;      // effect template copied where it is destroyed

    static void Reflect(TypeBuilder<ObstacleDamage>& t);

    void OnTriggerEnter2D(Collider2D& other) override;
    void TakeDamage(int damage, Vector2 force, GameObject* instigator) override;
    // Shows the destruction effect and switches the obstacle off.
    void Destroy();
};

}  // namespace dw
