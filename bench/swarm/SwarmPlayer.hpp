#pragma once
#include "engine/core/Behaviour.hpp"

namespace swarm {

// Counts the trigger contacts that begin with the player.
class SwarmPlayer : public dw::Behaviour {
public:
    long overlaps = 0;

    void OnTriggerEnter2D(dw::Collider2D& other) override;
};

}  // namespace swarm
