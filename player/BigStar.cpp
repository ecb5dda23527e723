/*
 * Pays coins and one star into the current play at the submarine's first touch, then plays the
 * sound, leaves the effect and removes the star. The coin amount is checked against the same limit
 * as an ordinary coin's.
 */
#include "player/BigStar.hpp"

#include "audio/SoundManager.hpp"
#include "engine/core/ContentRange.hpp"
#include "engine/physics/Collider2D.hpp"
#include "player/Coin.hpp"
#include "player/Player.hpp"
#include "session/PlaySession.hpp"

namespace dw {

DW_COMPONENT(BigStar);

void BigStar::Reflect(TypeBuilder<BigStar>& t) {
    t.Field("coin", &BigStar::coin)
        .Field("score", &BigStar::score)
        .Field("sound", &BigStar::sound)
        .Field("fx", &BigStar::fx);
}

std::string BigStar::CheckLoaded() const { return ContentRange::Outside("coin", coin, 0, Coin::kMostCoins); }

void BigStar::OnTriggerEnter2D(Collider2D& other) {
    // Only the submarine's own colliders count, not its dash trigger or its rockets.
    if (isWork || !other.gameObject().GetComponent<Player>()) return;
    // Set before the rest because the object lasts until the end of the frame, and a second
    // collider of the submarine could otherwise be paid again.
    isWork = true;
    SoundManager::PlaySfxAt(sound, transform().position());
    if (PlaySession* play = PlaySession::Current) {
        play->coins += coin;
        play->stars += 1;
    }
    if (fx) world().Instantiate(*fx, transform().position(), 0);
    world().Destroy(&gameObject());
}

}  // namespace dw
