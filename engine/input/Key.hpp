#pragma once

namespace dw {

// Keyboard keys by position (USB HID usage numbers, as SDL's scancodes), so
// WASD stays under the left hand on every layout.
enum class Key : int {
    Unknown = 0,
    A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha1 = 30, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Alpha0,
    Return = 40, Escape = 41, Backspace = 42, Tab = 43, Space = 44,
    F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightArrow = 79, LeftArrow = 80, DownArrow = 81, UpArrow = 82,
    KeypadEnter = 88,
    LeftControl = 224, LeftShift = 225, LeftAlt = 226, RightControl = 228, RightShift = 229, RightAlt = 230,
};

inline constexpr int kKeyCount = 512;  // every Key value is below this

// Gamepad buttons in the standard controller layout (SDL's GameController
// numbering): South is A on an Xbox pad, Cross on a PlayStation pad. The
// triggers (LT, RT) are axes to SDL; pulled past half their travel they are
// pressed, so a hand on the shoulders can bind them like any button.
enum class PadButton : int {
    South = 0, East, West, North, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, LeftTrigger, RightTrigger,
};

inline constexpr int kPadButtonCount = 17;
inline constexpr int kSdlPadButtonCount = 15;  // the ones SDL reports as buttons: all but the triggers

}  // namespace dw
