/*
 * Deals contact damage to the play's submarine and lets damage from elsewhere destroy the obstacle
 * when canBeKill allows it. Both ways end in Destroy, which copies the effect and deactivates the
 * object.
 */
#include "enemies/ObstacleDamage.hpp"

#include "audio/SoundManager.hpp"
#include "engine/physics/Collider2D.hpp"
#include "player/Player.hpp"
#include "session/PlaySession.hpp"

namespace dw {

DW_COMPONENT(ObstacleDamage);

void ObstacleDamage::Reflect(TypeBuilder<ObstacleDamage>& t) {
    t.Field("dealDamage", &ObstacleDamage::dealDamage)
        .Field("destroyedWhenHit", &ObstacleDamage::destroyedWhenHit)
        .Field("canBeKill", &ObstacleDamage::canBeKill)
        .Field("contactSound", &ObstacleDamage::contactSound)
        .Field("destroyFX", &ObstacleDamage::destroyFX)
        .Method("Destroy", &ObstacleDamage::Destroy);
}

void ObstacleDamage::OnTriggerEnter2D(Collider2D& other) {
    if (dealDamage == 0) return;
    // The sound comes before the check for the player, so whatever enters the trigger is heard,
    // while only the submarine is hurt.
    SoundManager::PlaySfxAt(contactSound, transform().position());
    PlaySession* play = PlaySession::Current;
    dw::Player* player = play ? play->player.get() : nullptr;
    if (!player || &other.gameObject() != &player->gameObject()) return;
    player->TakeDamage(dealDamage, Vector2::zero(), &gameObject());
    // Also when the submarine shrugged the hit off (blinking, shielded).
    if (destroyedWhenHit) Destroy();
}

void ObstacleDamage::TakeDamage(int, Vector2, GameObject*) {
    PlaySession* play = PlaySession::Current;
    dw::Player* player = play ? play->player.get() : nullptr;
    // Without a play or a player nobody counts as dashing, so a killable obstacle is still
    // destroyed.
    bool dashing = player && player->isDogging;
    if (canBeKill && !dashing) Destroy();
}

void ObstacleDamage::Destroy() {
    if (destroyFX) world().Instantiate(*destroyFX, transform().position(), 0);
    gameObject().SetActive(false);
}

}  // namespace dw
