#pragma once
#include <string>
#include <string_view>

#include "engine/input/InputDevice.hpp"
#include "engine/input/Key.hpp"

namespace dw {

class InputBindings;

// Names of keys, pad buttons and sticks as a player reads them ("Left
// Shift", "A", "left stick"), and of what drives a named input on one device:
//   button "Shoot", keyboard: "Space or J"        gamepad: "A or X"
//   axis "Vertical", keyboard: "Up/Down or W/S"   gamepad: "left stick or d-pad"
// (an axis on a stick's y reads top first, others left first)
// Pad buttons go by the usual layout's letters (South is A). Anything not
// bound on that device (and every input for a pointer) reads "".
class InputNames {
public:
    static std::string Key(dw::Key key);
    static std::string PadButton(dw::PadButton button);
    static std::string Stick(int axis);
    static std::string Describe(const InputBindings& bindings, std::string_view input, InputDevice device);
    // The text with every {Name} replaced by Describe(bindings, "Name", device).
    static std::string Fill(std::string_view text, const InputBindings& bindings, InputDevice device);
};

}  // namespace dw
