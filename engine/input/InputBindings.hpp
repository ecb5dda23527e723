#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.hpp"

namespace dw {

// One named axis ("Horizontal"): keys and pad buttons that push it to -1 or
// +1 through a ramp, and a stick read as it is.
struct AxisBinding {
    std::string name;
    std::vector<Key> negativeKeys;
    std::vector<Key> positiveKeys;
    std::vector<PadButton> negativeButtons;
    std::vector<PadButton> positiveButtons;
    int stick = -1;             // SDL game-controller axis number, -1: none
    bool invertStick = false;   // sticks report down as positive; "Vertical" wants up
    float gravity = 3;          // units per second back toward 0 once no key is held
    float sensitivity = 3;      // units per second toward a held key's direction
    float deadZone = 0.19f;     // stick deflections below this read 0 (fraction of full travel)
    bool snap = true;           // a key in the other direction first drops the value to 0
};

// One named button ("Shoot"): any of its keys or pad buttons.
struct ButtonBinding {
    std::string name;
    std::vector<Key> keys;
    std::vector<PadButton> buttons;
};

// The engine's input names and what drives them. Defaults give arrows/WASD,
// Space/J to shoot, Left Shift/K to dash, Escape/P to pause and the usual
// pad controls (Start pauses); a settings file can replace any entry by name
// or add new ones:
//
//   { "axes": [ { "name": "Horizontal", "negative": ["Left", "A"], "positive": ["Right", "D"],
//                 "padNegative": ["dpleft"], "padPositive": ["dpright"], "stick": "leftx",
//                 "invertStick": false, "gravity": 3, "sensitivity": 3, "deadZone": 0.19, "snap": true } ],
//     "buttons": [ { "name": "Shoot", "keys": ["Space", "J"], "pad": ["a", "x"] } ] }
//
// Key names are SDL's ("Left Shift", "Return"); pad names are SDL's
// game-controller names ("a", "dpup", "rightshoulder", "leftx").
class InputBindings {
public:
    std::vector<AxisBinding> axes;
    std::vector<ButtonBinding> buttons;

    static InputBindings Defaults();
    // Everything under one hand: W A S D, Space, Left Shift and Escape on the
    // keyboard; on a pad the left stick and d-pad, LB to shoot, the left
    // stick's click to dash and Back to pause.
    static InputBindings OneHanded();
    // The defaults with the file's entries laid over them; a missing file
    // gives the defaults. Throws ContentError naming the place that is wrong.
    static InputBindings Load(const std::filesystem::path& file);
    // Load, but a broken file is logged, moved aside (to "<name>.broken")
    // and the defaults are used: a bad settings file never stops the game.
    static InputBindings LoadOrDefaults(const std::filesystem::path& file);
    // Writes every entry to the file (through a temporary file, so a crash
    // leaves the old one); false, with a log line, when it cannot.
    bool Save(const std::filesystem::path& file) const;
    // The defaults with the entries of this text laid over them; `file` names it in errors.
    static InputBindings Parse(std::string_view text, const std::string& file);

    const AxisBinding* FindAxis(std::string_view name) const;
    const ButtonBinding* FindButton(std::string_view name) const;

    // The keys and pad buttons of a button (direction 0) or of one side of
    // an axis (direction -1 or +1), for rebinding; null when there is none.
    std::vector<Key>* Keys(std::string_view name, int direction);
    std::vector<PadButton>* PadButtons(std::string_view name, int direction);

    // Names as the settings file writes them: SDL's key names ("Left Shift")
    // and game-controller button names ("a", "dpup").
    static std::string KeyName(Key key);
    static std::string PadButtonName(PadButton button);
    // A pad button as a player reads it ("Pad A", "D-pad Up").
    static std::string PadButtonLabel(PadButton button);
};

}  // namespace dw
