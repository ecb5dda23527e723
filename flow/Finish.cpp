/*
 * When the player's own object enters the trigger during play, this asks the session for victory,
 * sets off the gate's animation and switches itself off.
 */
#include "flow/Finish.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/render/Animator.hpp"
#include "player/Player.hpp"
#include "session/PlaySession.hpp"

namespace dw {

DW_COMPONENT(Finish);

void Finish::Start() { anim = GetComponent<Animator>(); }

void Finish::OnTriggerEnter2D(Collider2D& other) {
    PlaySession* play = PlaySession::Current;
    const Player* player = play ? play->player.get() : nullptr;
    if (isWork || !player || &other.gameObject() != &player->gameObject()) return;
    // A submarine that is already lost cannot win.
    if (!play->Playing()) return;
    // Set before the request, so another contact turns back at the first check.
    isWork = true;
    play->RequestVictory();
    if (anim) anim->SetTrigger("Open");
    SetEnabled(false);
}

}  // namespace dw
