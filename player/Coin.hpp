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

    static void Reflect(TypeBuilder<Coin>& t);

    // Counts the coin, once: the submarine's colliders may report it twice
    // before the removal at the end of the frame.
    void Collect();

private:
    bool taken_ = false;
};

}  // namespace dw
