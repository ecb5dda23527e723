#pragma once
#include "engine/core/World.hpp"

namespace dw {

class Submarine;

// The trigger area that wakes a level's boss: the boss is put to sleep on
// the first frame, and the player's submarine entering the area during the
// play wakes it and starts its fight, once.
class SubmarineCommand : public Behaviour {
public:
    Ref<Submarine> Target;  // the boss this area commands
    bool allow = true;      // the trigger has not fired yet

    static void Reflect(TypeBuilder<SubmarineCommand>& t);

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace dw
