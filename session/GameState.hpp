#pragma once

namespace dw {

// The state of one play, kept by the game flow controller.
enum class GameState { Menu = 0, Playing = 1, GameOver = 2, Success = 3, Pause = 4 };

}  // namespace dw
