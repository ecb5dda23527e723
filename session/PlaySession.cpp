/*
 * Decides whether a lost play may be continued and passes requests to the director, dropping them
 * when none is set.
 */
#include "session/PlaySession.hpp"

#include "session/GemShop.hpp"
#include "session/GlobalValue.hpp"
#include "session/PlayDirector.hpp"

namespace dw {

bool PlaySession::ContinueOffered() const {
    const int price = GemShop::ContinuePrice();
    const bool kind = gameType == GAMETYPE::ENDLESS || countsAsLevel;
    // A price of 0 or less means no offer, not a free continue; with a price of 3, 3 gems are
    // enough.
    return state == GameState::GameOver && continues == 0 && kind && player && price > 0 && GlobalValue::Gems() >= price;
}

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
