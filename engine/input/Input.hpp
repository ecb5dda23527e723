#pragma once
#include <string_view>

#include "engine/core/Vector2.hpp"
#include "engine/input/Key.hpp"

namespace dw {

// Static access to the running world's InputSystem (InputSystem::current()),
// for game code that reads input the way engines usually offer it. Every
// call reads 0 or false when no input system exists (tests, tools).
class Input {
public:
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool GetPadButtonDown(PadButton button);
    // Design pixels, origin bottom-left.
    static Vector2 mousePosition();
    // A choice that shapes the play, made on a menu (see InputSystem::Choose), and its taking up by the game.
    static void Choose(std::string_view name);
    static bool TakeChoice(std::string_view name);
};

}  // namespace dw
