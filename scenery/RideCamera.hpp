#pragma once
#include "engine/core/World.hpp"

namespace dw {

// Keeps its object in view: on its first frame the object becomes a child
// of the main camera, its local position, rotation and scale kept, so a
// background placed by a level or a scene stays behind the view wherever
// the camera goes.
class RideCamera : public Behaviour {
public:
    static void Reflect(TypeBuilder<RideCamera>&) {}
    void Start() override;
};

}  // namespace dw
