#pragma once
#include "engine/core/World.hpp"

namespace dw {

// Hands the player's "ReducedFlashing" choice to its object's animation:
// the float "steady" is 1 while the player asked for less flashing and 0
// otherwise, set each time the object is shown, so a warning sign or a beam
// takes its calm states from its first frame.
class FlashingSetting : public Behaviour {
public:
    static void Reflect(TypeBuilder<FlashingSetting>&) {}

    void OnEnable() override;
};

}  // namespace dw
