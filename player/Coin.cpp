/*
 * Pays a coin's worth into the current play when another object calls Collect, with taken_ letting
 * only the first call through.
 */
#include "player/Coin.hpp"

#include "audio/SoundManager.hpp"
#include "engine/core/ContentRange.hpp"
#include "session/PlaySession.hpp"

namespace dw {

DW_COMPONENT(Coin);

void Coin::Reflect(TypeBuilder<Coin>& t) { t.Field("add", &Coin::add).Field("sound", &Coin::sound).Field("FX", &Coin::FX); }

std::string Coin::CheckLoaded() const { return ContentRange::Outside("add", add, 0, kMostCoins); }

void Coin::Collect() {
    if (taken_) return;
    taken_ = true;
    SoundManager::PlaySfxAt(sound, transform().position());
    // With no play running the coin still sounds and disappears, but nothing is counted.
    if (PlaySession::Current) PlaySession::Current->coins += add;
    if (FX) world().Instantiate(*FX, transform().position(), 0);
    world().Destroy(&gameObject());
}

}  // namespace dw
