#pragma once
#include "engine/core/Behaviour.hpp"

namespace dw {
class Rigidbody2D;
}

namespace swarm {

// One hazard of the swarm: a mover sets its body's velocity every fixed
// step; every obstacle sums its position every frame.
class SwarmObstacle : public dw::Behaviour {
public:
    int index = 0;    // k in the workload
    double acc = 0;   // sum of (x + y) * dt over the frames

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    dw::Rigidbody2D* body_ = nullptr;
    int step_ = 0;
};

}  // namespace swarm
