/*
 * Scales the turn by frame time: speed 100 over 0.02 s gives 2 degrees.
 */
#include "scenery/AutoRotate.hpp"

namespace dw {

DW_COMPONENT(AutoRotate);

void AutoRotate::Update() { transform().Rotate(speed * time().deltaTime()); }

}  // namespace dw
