#pragma once
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/World.hpp"
#include "player/ICanTakeDamage.hpp"

namespace dw {

// A crate that only a dashing submarine breaks open; it then releases one
// item drawn at random from its list (an empty entry releases nothing) and
// switches itself off.
class RewardedBox : public Behaviour, public ICanTakeDamage {
public:
    std::vector<Ref<GameObject>> randomItem;  // item templates, one drawn per opening; entries may be empty
    Ref<GameObject> destroyFX;                // effect template copied at the box
    AudioClip sound;                          // opening sound

    static void Reflect(TypeBuilder<RewardedBox>& t);

    // Opens once, and only while the player's submarine is dashing.
    void TakeDamage(int damage, Vector2 force, GameObject* instigator) override;

private:
    bool isWorked = false;
};

}  // namespace dw
