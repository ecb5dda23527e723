#pragma once
#include "engine/core/World.hpp"

namespace dw {

class Animator;
class Rigidbody2D;

// A creature that bobs in the water: its body sinks under gravity and it
// kicks itself up at a fixed rate, staying between two heights around where
// it started. Whatever harm it does is a contact-damage component beside it.
class JellyFish : public Behaviour {
public:
    float force = 2;       // units per second a kick gives, along the creature's up axis
    float rate = 2;        // seconds between two regular kicks
    float maxLocalY = 5;   // units above the starting height where kicking stops
    float minLocalY = -2;  // units (below when negative) from the starting height where it kicks every frame

    static void Reflect(TypeBuilder<JellyFish>& t);

    void Awake() override;
    void Start() override;

    Routine MoveCo();
    // One kick: "swim", and the body's velocity becomes up x force.
    void Swim();
    // Marks the top limit reached; kicks at or below the bottom limit.
    void CheckLimit();

    float LimitUp() const { return limitUp; }
    float LimitBottom() const { return limitBottom; }

private:
    float rateCounter = 0;
    Ref<Rigidbody2D> rig;
    Ref<Animator> anim;
    bool isLimitUp = false;
    float limitUp = 0;
    float limitBottom = 0;
};

}  // namespace dw
