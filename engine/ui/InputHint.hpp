#pragma once
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/input/InputDevice.hpp"

namespace dw {

class InputSystem;

// A hint that names the controls the player is using: the Text on its object
// shows the text for the last device played with (keyboard when nothing was
// used yet, or the gamepad when one is connected), with every {Name} replaced
// by what drives that named input on it ("Press {Shoot} to fire" reads
// "Press Space or J to fire", or "Press A or X to fire"). Bindings the player
// changed show as changed.
class InputHint : public Behaviour {
public:
    std::string keyboard;  // the string table key of the hint for keys
    std::string gamepad;   // for a pad
    std::string touch;     // for touch and the mouse on the on-screen controls

    static void Reflect(TypeBuilder<InputHint>& t);

    void OnEnable() override { Update(); }
    void Update() override;
    // The device the hint speaks of now.
    static InputDevice InUse();

private:
    // What the shown text was filled from.
    struct Filled {
        const InputSystem* input = nullptr;
        InputDevice device = InputDevice::None;
        unsigned bindings = 0;
        unsigned strings = 0;
        bool operator==(const Filled&) const = default;
    };
    Filled filled_;
    std::string filledKey_;
    std::string shownText_;
};

}  // namespace dw
