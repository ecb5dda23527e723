#pragma once
#include <cstdint>

#include "engine/core/Vector2.hpp"

namespace dw {

enum class PointerPhase { Down, Move, Up };

inline constexpr std::int64_t kMousePointer = -1;  // the mouse's pointer id; touches use their finger ids

// One press, drag or release of the mouse's left button or of a finger, in
// design pixels with the origin at the bottom-left of the game view.
struct PointerEvent {
    std::int64_t id = kMousePointer;
    PointerPhase phase = PointerPhase::Down;
    Vector2 position;
};

}  // namespace dw
