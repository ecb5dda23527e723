/*
 * Turns the object by StepDegrees each frame unless the game is paused or the listener notices
 * have set isStop.
 */
#include "enemies/RotateAround.hpp"

#include <cmath>

#include "engine/core/Log.hpp"

namespace dw {

DW_COMPONENT(RotateAround);

void RotateAround::Reflect(TypeBuilder<RotateAround>& t) {
    t.Field("rotateType", &RotateAround::rotateType, {"Clk", "CClk"})
        .Field("speed", &RotateAround::speed)
        .Method("IOnStopMovingOn", &RotateAround::IOnStopMovingOn)
        .Method("IOnStopMovingOff", &RotateAround::IOnStopMovingOff);
}

float RotateAround::StepDegrees() const {
    float angle = std::fabs(speed);
    return rotateType == Type::CClk ? angle : -angle;
}

void RotateAround::Update() {
    // The step is not scaled by deltaTime, so a zero time scale would not stop the spin without
    // this test.
    if (time().timeScale == 0 || isStop) return;
    transform().Rotate(StepDegrees());
}

void RotateAround::IOnStopMovingOn() {
    Log::Debug("IOnStopMovingOn");
    isStop = true;
}

}  // namespace dw
