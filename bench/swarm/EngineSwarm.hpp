#pragma once
#include "SwarmWorkload.hpp"

namespace swarm {

// The workload as game code would write it: scene objects with behaviours,
// Rigidbody2D and CircleCollider2D, trigger callbacks, a World driven one
// fixed step per frame.
Result RunEngine(int n);

}  // namespace swarm
