#pragma once
#include "SwarmWorkload.hpp"

namespace swarm {

// The baseline: the workload written directly on Box2D 2.4.1, sensors and all.
Result RunRawBox2D(int n);

}  // namespace swarm
