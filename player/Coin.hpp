#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/World.hpp"

namespace dw {

// A coin of the level. The submarine collects it on touch; the coin has no
// trigger reaction of its own.
class Coin : public Behaviour {
public:
    int add = 1;          // coins added to the play's count
    AudioClip sound;      // pickup sound
    Ref<GameObject> FX;   // effect template copied at the coin

    static constexpr int kMostCoins = 10'000;  // what one pickup may be worth: far past any level's, short of an overflow

    static void Reflect(TypeBuilder<Coin>& t);
    std::string CheckLoaded() const override;

    // Counts the coin, once: the submarine's colliders may report it twice
    // before the removal at the end of the frame.
    void Collect();

private:
    bool taken_ = false;
};

}  // namespace dw
