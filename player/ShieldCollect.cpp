/*
 * Passes its seconds to the player's shield when StatusItem handles the first touch, and reflects
 * StatusItem's fields with its own.
 */
#include "player/ShieldCollect.hpp"

#include "player/Player.hpp"

namespace dw {

DW_COMPONENT(ShieldCollect);

void ShieldCollect::Reflect(TypeBuilder<ShieldCollect>& t) { t.Inherit<StatusItem>().Field("time", &ShieldCollect::time); }

void ShieldCollect::Apply(Player& player) { player.ActiveShield(time); }

}  // namespace dw
