/*
 * Ends the play in victory when the player's own submarine enters this trigger.
 */
#include "session/Finish.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/render/Animator.hpp"
#include "flow/GameManager.hpp"
#include "player/Player.hpp"

namespace dw {

DW_COMPONENT(Finish);

void Finish::Start() { anim = GetComponent<Animator>(); }

void Finish::OnTriggerEnter2D(Collider2D& other) {
    GameManager* game = GameManager::Instance;
    if (isWork || !game || !game->Player()) return;
    if (&other.gameObject() != &game->Player()->gameObject()) return;
    // A submarine that is already lost cannot win.
    if (game->State() != GameState::Playing) return;
    // Set before Victory() so that another trigger call arriving meanwhile returns at the first
    // check and cannot win twice.
    isWork = true;
    game->Victory();
    if (anim) anim->SetTrigger("Open");
    SetEnabled(false);
}

}  // namespace dw
