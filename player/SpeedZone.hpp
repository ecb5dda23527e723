#pragma once
#include "engine/core/World.hpp"

namespace dw {

// A trigger area on the "Trigger" layer that pushes the submarine along the zone's right axis.
class SpeedZone : public Behaviour {
public:
    float speedMultiple = 2;  // units per second of push
    Vector2 finalSpeed;       // the push, computed on the first frame

    static void Reflect(TypeBuilder<SpeedZone>& t) { t.Field("speedMultiple", &SpeedZone::speedMultiple); }
    void Start() override;
};

}  // namespace dw
