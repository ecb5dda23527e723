#pragma once
#include "engine/core/World.hpp"

namespace dw {

// Removes its object a fixed time after its first frame.
class AutoDestroy : public Behaviour {
public:
    float time = 1;  // seconds of scaled game time

    static void Reflect(TypeBuilder<AutoDestroy>& t) { t.Field("time", &AutoDestroy::time); }
    void Start() override;
};

}  // namespace dw
