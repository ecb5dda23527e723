#pragma once
#include "engine/core/Vector2.hpp"

namespace dw {

class GameObject;

// Whatever can be hurt. Dealers look it up on the scene object they touched
// (that object only, never its parents or children) and call it.
class ICanTakeDamage {
public:
    virtual ~ICanTakeDamage() = default;
    // damage in the receiver's health points; force is a push nobody uses yet;
    // instigator is the dealer's own object (never the receiver, never the
    // player's submarine), which a god-mode submarine deletes.
    virtual void TakeDamage(int damage, Vector2 force, GameObject* instigator) = 0;
};

}  // namespace dw
