#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/World.hpp"

namespace dw {

class Player;

// What the health, shield, god-mode and size items share: on the
// submarine's first touch they apply their effect, sound, show their
// effect and remove themselves. An effect the submarine refuses (a shield
// already running) still uses the item up.
class StatusItem : public Behaviour {
public:
    Ref<GameObject> hitFX;   // effect template copied at the item
    AudioClip soundCollect;  // pickup sound

    static void Reflect(TypeBuilder<StatusItem>& t);

    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    virtual void Apply(Player& player) = 0;

private:
    bool isWork = false;
};

}  // namespace dw
