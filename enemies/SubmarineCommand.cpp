/*
 * Deactivates the target's object on start; the first accepted trigger entry reactivates it and
 * calls Play with force, so the boss engages at once.
 */
#include "enemies/SubmarineCommand.hpp"

#include "enemies/Submarine.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "player/Player.hpp"
#include "session/PlaySession.hpp"

namespace dw {

DW_COMPONENT(SubmarineCommand);

void SubmarineCommand::Reflect(TypeBuilder<SubmarineCommand>& t) { t.Field("Target", &SubmarineCommand::Target); }

void SubmarineCommand::Start() {
    if (Target) Target->gameObject().SetActive(false);
}

void SubmarineCommand::OnTriggerEnter2D(Collider2D& other) {
    PlaySession* play = PlaySession::Current;
    if (!allow || !Target || !other.gameObject().GetComponent<Player>()) return;
    // Returning here leaves allow set, so an entry outside the Playing state does not use up the
    // trigger.
    if (!play || play->state != GameState::Playing) return;
    Log::Info(other.gameObject().name);
    Target->gameObject().SetActive(true);
    Target->Play(true);
    allow = false;
}

}  // namespace dw
