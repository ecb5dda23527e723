#include "session/PlaySession.hpp"

#include "session/PlayDirector.hpp"

namespace dw {

void PlaySession::RequestStart() {
    if (director) director->StartGame();
}

void PlaySession::RequestVictory() {
    if (director) director->Victory();
}

void PlaySession::RequestGameOver() {
    if (director) director->GameOver();
}

}  // namespace dw
