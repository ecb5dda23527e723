#pragma once
#include "engine/core/World.hpp"

namespace dw {

// Pushes its object right along the track a little faster than the
// submarine cruises, pulling it toward the point behind the camera whenever
// it gets too far from the camera, until it passes its finish point.
// Moves the transform directly (no physics).
class ChasingPlayer : public Behaviour {
public:
    bool fixedUpdate = false;    // true: a step per fixed step; false: per rendered frame
    float extraSpeed = 1;        // units per second on top of the submarine's cruising speed
    float maxDistacePlayer = 8;  // units from the camera's x past which it is pulled back toward it
    float finalSpeed = 0;        // units per second: the cruising speed plus extraSpeed, set on the first frame
    float finishLocalX = 30;     // units right of where it was placed at which chasing ends
    Vector2 finishPos;           // world point where chasing ends (only x counts), set on creation

    static void Reflect(TypeBuilder<ChasingPlayer>& t);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // One chase step.
    void Move();

private:
    static constexpr float kCatchUpStep = 0.5f;  // units per step when pulled toward the camera
};

}  // namespace dw
