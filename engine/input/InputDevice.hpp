#pragma once

namespace dw {

// What the player last played with, for controls and hints that follow it.
enum class InputDevice {
    None,      // nothing yet
    Keyboard,  // a key went down
    Gamepad,   // a pad button went down or a stick was pushed
    Pointer,   // a touch or a mouse drag on the play field, or an on-screen control used
};

}  // namespace dw
