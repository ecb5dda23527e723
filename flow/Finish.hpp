#pragma once
#include "engine/core/World.hpp"

namespace dw {

class Animator;

// The finish gate: the player's arrival wins the level, once.
class Finish : public Behaviour {
public:
    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    Ref<Animator> anim;
    bool isWork = false;
};

}  // namespace dw
