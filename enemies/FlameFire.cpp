/*
 * Fires bursts from a coroutine that lives while the component is enabled, and lets trigger
 * contacts deal damage during a burst. isFiring links the two: Fire sets it, and a hit or Stopped
 * clears it.
 */
#include "enemies/FlameFire.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/render/Animator.hpp"
#include "player/Player.hpp"

namespace dw {

DW_COMPONENT(FlameFire);

void FlameFire::Reflect(TypeBuilder<FlameFire>& t) {
    t.Field("delay", &FlameFire::delay)
        .Field("fireRate", &FlameFire::fireRate)
        .Field("damageToPlayer", &FlameFire::damageToPlayer)
        .Method("Fire", &FlameFire::Fire)
        .Method("Stopped", &FlameFire::Stopped);
}

void FlameFire::OnEnable() {
    StopAllCoroutines();
    anim = GetComponent<Animator>();
    if (anim) anim->SetEnabled(true);
    StartCoroutine(FireRateCo());
}

void FlameFire::OnDisable() {
    if (anim) anim->SetEnabled(false);
    StopAllCoroutines();
}

Routine FlameFire::FireRateCo() {
    // With delay 1 and fireRate 3, bursts come about 1, 4 and 7 seconds after enabling.
    nextFire = time().time() + delay;
    co_await WaitForSeconds{delay};
    for (;;) {
        Fire();
        nextFire = time().time() + fireRate;
        co_await WaitForSeconds{fireRate};
    }
}

void FlameFire::Fire() {
    if (anim) anim->SetTrigger("fire");
    isFiring = true;
}

void FlameFire::Stopped() { isFiring = false; }

void FlameFire::OnTriggerEnter2D(Collider2D& other) { Burn(other); }

// Needed for a player already inside when a burst starts, since no new enter event comes then.
void FlameFire::OnTriggerStay2D(Collider2D& other) { Burn(other); }

void FlameFire::Burn(Collider2D& other) {
    if (!isFiring) return;
    auto* player = other.gameObject().GetComponent<Player>();
    if (!player) return;
    player->TakeDamage(damageToPlayer, {5, 5}, &gameObject());
    // Ends the harm after one hit, or the stay events would repeat it.
    isFiring = false;
}

}  // namespace dw
