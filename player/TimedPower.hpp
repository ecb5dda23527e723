#pragma once
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Time.hpp"

namespace dw {

// A protection that lasts `seconds` of game time, the same for the shield
// and god mode: `running` is set and `visual` shown while it lasts, `total`
// holds its length and `left` counts down frame by frame (to 0 or just
// below). The routine must run on the behaviour that owns the fields.
Routine TimedPower(const Time& time, float seconds, float& total, float& left, bool& running, Ref<GameObject> visual);

}  // namespace dw
