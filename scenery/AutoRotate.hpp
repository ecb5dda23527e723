#pragma once
#include "engine/core/World.hpp"

namespace dw {

// Spins its object at a constant angular speed in scaled game time.
class AutoRotate : public Behaviour {
public:
    float speed = 100;  // degrees per second, counter-clockwise when positive

    static void Reflect(TypeBuilder<AutoRotate>& t) { t.Field("speed", &AutoRotate::speed); }
    void Update() override;
};

}  // namespace dw
