#include "player/StatusItem.hpp"

#include "audio/SoundManager.hpp"
#include "engine/physics/Collider2D.hpp"
#include "player/Player.hpp"

namespace dw {

void StatusItem::Reflect(TypeBuilder<StatusItem>& t) {
    t.Field("hitFX", &StatusItem::hitFX).Field("soundCollect", &StatusItem::soundCollect);
}

void StatusItem::OnTriggerEnter2D(Collider2D& other) {
    // Only the submarine's own colliders count, not its dash trigger or its rockets.
    Player* player = other.gameObject().GetComponent<Player>();
    if (isWork || !player) return;
    Apply(*player);
    isWork = true;
    SoundManager::PlaySfxAt(soundCollect, transform().position());
    if (hitFX) world().Instantiate(*hitFX, transform().position(), 0);
    world().Destroy(&gameObject());
}

}  // namespace dw
