/*
 * Passes time to Player::ActiveGodmode, so a pickup during a running god mode adds no seconds.
 */
#include "player/GodmodeCollect.hpp"

#include "player/Player.hpp"

namespace dw {

DW_COMPONENT(GodmodeCollect);

void GodmodeCollect::Reflect(TypeBuilder<GodmodeCollect>& t) {
    t.Inherit<StatusItem>().Field("time", &GodmodeCollect::time);
}

void GodmodeCollect::Apply(Player& player) { player.ActiveGodmode(time); }

}  // namespace dw
