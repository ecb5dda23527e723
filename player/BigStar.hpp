#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/World.hpp"

namespace dw {

// One of a level's big stars: coins and a star for the play, once.
class BigStar : public Behaviour {
public:
    int coin = 5;         // coins added to the play's count
    int score = 5;        // points; nothing counts them yet
    AudioClip sound;      // pickup sound
    Ref<GameObject> fx;   // effect template copied at the star

    static void Reflect(TypeBuilder<BigStar>& t);
    std::string CheckLoaded() const override;

    void OnTriggerEnter2D(Collider2D& other) override;

private:
    bool isWork = false;
};

}  // namespace dw
