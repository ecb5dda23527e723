/*
 * Handles the box being hit: one valid hit draws an item, turns the collider off, plays the sound
 * and effect and deactivates the object. The damage amount, force and instigator play no part;
 * only the current session's player state does.
 */
#include "player/RewardedBox.hpp"

#include "audio/SoundManager.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "player/Player.hpp"
#include "session/PlaySession.hpp"

namespace dw {

DW_COMPONENT(RewardedBox);

void RewardedBox::Reflect(TypeBuilder<RewardedBox>& t) {
    t.Field("randomItem", &RewardedBox::randomItem)
        .Field("destroyFX", &RewardedBox::destroyFX)
        .Field("sound", &RewardedBox::sound);
}

void RewardedBox::TakeDamage(int, Vector2, GameObject*) {
    PlaySession* play = PlaySession::Current;
    dw::Player* player = play ? play->player.get() : nullptr;
    // A hit without a session, a player or a dash leaves isWorked false, so a later dash can still
    // open the box.
    if (isWorked || !player || !player->isDogging) return;
    // Set before anything is spawned, so further damage calls stop at the check above.
    isWorked = true;
    const Vector3 at = transform().position();
    if (!randomItem.empty()) {
        // One draw: an empty entry releases nothing.
        int pick = world().random.Range(0, static_cast<int>(randomItem.size()));
        if (const Ref<GameObject>& item = randomItem[static_cast<std::size_t>(pick)]) world().Instantiate(*item, at, 0);
    }
    if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    SoundManager::PlaySfxAt(sound, at);
    if (destroyFX) world().Instantiate(*destroyFX, at, 0);
    gameObject().SetActive(false);
}

}  // namespace dw
