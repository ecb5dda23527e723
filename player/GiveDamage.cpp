/*
 * Routes trigger events to Hit, where damageOnce picks the entry or the stay event, so a contact
 * is not counted by both handlers.
 */
#include "player/GiveDamage.hpp"

#include "engine/physics/Collider2D.hpp"
#include "player/ICanTakeDamage.hpp"

namespace dw {

DW_COMPONENT(GiveDamage);

void GiveDamage::Reflect(TypeBuilder<GiveDamage>& t) {
    t.Field("Damage", &GiveDamage::Damage).Field("damageOnce", &GiveDamage::damageOnce);
}

void GiveDamage::OnTriggerEnter2D(Collider2D& other) {
    if (damageOnce) Hit(other);
}

void GiveDamage::OnTriggerStay2D(Collider2D& other) {
    if (!damageOnce) Hit(other);
}

void GiveDamage::Hit(Collider2D& other) {
    // Objects without the contract are passed over without effect.
    if (auto* target = other.gameObject().GetComponent<ICanTakeDamage>()) {
        target->TakeDamage(Damage, {5, 5}, &gameObject());
    }
}

}  // namespace dw
