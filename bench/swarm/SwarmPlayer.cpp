/*
 * Adds one to overlaps per trigger entry, whichever collider it is.
 */
#include "SwarmPlayer.hpp"

namespace swarm {

void SwarmPlayer::OnTriggerEnter2D(dw::Collider2D&) { ++overlaps; }

}  // namespace swarm
