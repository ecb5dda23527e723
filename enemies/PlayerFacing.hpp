#pragma once
#include "player/Player.hpp"
#include "session/PlaySession.hpp"

namespace dw {

// +1 while the play's submarine faces right (or there is none), -1 while it
// faces left: a negative x scale mirrors it. The boss fight is laid out by it.
inline float PlayerSide() {
    PlaySession* play = PlaySession::Current;
    const Player* player = play ? play->player.get() : nullptr;
    return player && player->transform().localScale().x < 0 ? -1.0f : 1.0f;
}

}  // namespace dw
