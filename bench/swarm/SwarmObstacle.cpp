/*
 * Feeds a mover the speed for its own step count, starting at 0, and sums positions in double;
 * body_ stays null on odd obstacles.
 */
#include "SwarmObstacle.hpp"

#include "SwarmWorkload.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace swarm {

void SwarmObstacle::Awake() { body_ = GetComponent<dw::Rigidbody2D>(); }

void SwarmObstacle::FixedUpdate() {
    if (body_) body_->SetVelocity({0, MoverSpeed(index, step_)});
    ++step_;
}

void SwarmObstacle::Update() {
    dw::Vector3 p = transform().position();
    acc += (static_cast<double>(p.x) + p.y) * kDt;
}

}  // namespace swarm
