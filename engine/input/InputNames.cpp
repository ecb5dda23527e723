/*
 * Turns keys, pad buttons and stick axes into words for a player, and puts those words into hint
 * texts. Fill finds each {Name} in a text and asks Describe for it; Describe looks the name up in
 * the bindings, collects the words for one device and joins them with OneOf. Some words come from
 * the string table, the others are fixed here or come from SDL. No result is kept between calls,
 * so a changed binding shows the next time a text is filled.
 */
#include "engine/input/InputNames.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/Strings.hpp"
#include "engine/input/InputBindings.hpp"

namespace dw {
namespace {

// "a", "a or b", "a, b or c".
std::string OneOf(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last name gets the "or" text in front, earlier ones a comma. No spaces are added
        // around it, so the table's text has to bring its own.
        if (i > 0) out += i + 1 == names.size() ? Strings::Get("input.or") : ", ";
        out += names[i];
    }
    return out;
}

bool IsDpad(dw::PadButton b) {
    return b == dw::PadButton::DpadUp || b == dw::PadButton::DpadDown || b == dw::PadButton::DpadLeft ||
           b == dw::PadButton::DpadRight;
}

// Pairs the two key lists by position: Down, S against Up, W on a left stick's y axis gives
// "Up/Down" and "W/S". The order of the keys in the bindings therefore decides which ones are
// shown together.
std::vector<std::string> KeyPairs(const AxisBinding& a) {
    // Read as a player scans them: left to right, and top to bottom on an up-down axis ("Up/Down").
    const bool upDown = a.stick == SDL_CONTROLLER_AXIS_LEFTY || a.stick == SDL_CONTROLLER_AXIS_RIGHTY;
    std::vector<std::string> pairs;
    std::size_t n = std::max(a.negativeKeys.size(), a.positiveKeys.size());
    for (std::size_t i = 0; i < n; ++i) {
        std::string neg = i < a.negativeKeys.size() ? InputNames::Key(a.negativeKeys[i]) : "";
        std::string pos = i < a.positiveKeys.size() ? InputNames::Key(a.positiveKeys[i]) : "";
        if (upDown) std::swap(neg, pos);
        // The shorter list ran out when one side is empty; the key that is left then stands alone,
        // without a slash.
        pairs.push_back(neg.empty() || pos.empty() ? neg + pos : neg + "/" + pos);
    }
    return pairs;
}

std::vector<std::string> PadParts(const AxisBinding& a) {
    std::vector<std::string> parts;
    if (a.stick >= 0) parts.push_back(InputNames::Stick(a.stick));
    // All d-pad directions together make one part, however many are bound, so a hint reads "d-pad"
    // and not four directions.
    bool dpad = false;
    for (const auto* list : {&a.negativeButtons, &a.positiveButtons}) {
        for (dw::PadButton b : *list) {
            if (IsDpad(b)) dpad = true;
        }
    }
    if (dpad) parts.push_back(Strings::Get("input.dpad"));
    std::size_t n = std::max(a.negativeButtons.size(), a.positiveButtons.size());
    for (std::size_t i = 0; i < n; ++i) {
        dw::PadButton neg = i < a.negativeButtons.size() ? a.negativeButtons[i] : dw::PadButton::DpadUp;
        dw::PadButton pos = i < a.positiveButtons.size() ? a.positiveButtons[i] : dw::PadButton::DpadUp;
        // Such a pair is already covered by the single d-pad part above.
        if (IsDpad(neg) && IsDpad(pos)) continue;
        parts.push_back(InputNames::PadButton(neg) + "/" + InputNames::PadButton(pos));
    }
    return parts;
}

}  // namespace

std::string InputNames::Key(dw::Key key) {
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(key));
    // SDL gives an empty name for a scancode it doesn't know; the number still tells such keys
    // apart in a hint.
    if (!name || !*name) return "key " + std::to_string(static_cast<int>(key));
    // A lone mark reads as punctuation in a list of keys ("K, ,, ." is three keys): it gets its word.
    static const std::array<std::pair<const char*, const char*>, 11> kMarks = {{{",", "Comma"},
                                                                               {".", "Period"},
                                                                               {"/", "Slash"},
                                                                               {";", "Semicolon"},
                                                                               {"'", "Apostrophe"},
                                                                               {"[", "Left Bracket"},
                                                                               {"]", "Right Bracket"},
                                                                               {"-", "Minus"},
                                                                               {"=", "Equals"},
                                                                               {"`", "Grave"},
                                                                               {"\\", "Backslash"}}};
    for (const auto& [mark, word] : kMarks) {
        // The string_view makes this compare the characters; two bare char pointers would compare
        // addresses. A mark returns here, before the string table is asked, so its word is the
        // same in every language.
        if (std::string_view(name) == mark) return word;
    }
    // The keys the game names in its hints read in the player's language; the rest as printed on them.
    const std::string* local = Strings::Find(std::string("input.key.") + name);
    return local ? *local : name;
}

std::string InputNames::PadButton(dw::PadButton button) {
    // Indexed by the enum's value, so the order must follow PadButton. The array's size comes from
    // kPadButtonCount: if that grows without a new name here, the extra entry is null and can't be
    // made into a string.
    static const std::array<const char*, kPadButtonCount> kNames = {
        "A", "B", "X", "Y", "Back", "Guide", "Start", "left stick click", "right stick click", "LB", "RB",
        "d-pad up", "d-pad down", "d-pad left", "d-pad right", "LT", "RT"};
    int i = static_cast<int>(button);
    return i >= 0 && i < kPadButtonCount ? kNames[static_cast<std::size_t>(i)] : "pad button";
}

std::string InputNames::Stick(int axis) {
    switch (axis) {
        // Both axes of a stick share one name, since a player sees one stick and not its x and y.
        case SDL_CONTROLLER_AXIS_LEFTX:
        case SDL_CONTROLLER_AXIS_LEFTY:
            return Strings::Get("input.leftStick");
        case SDL_CONTROLLER_AXIS_RIGHTX:
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return Strings::Get("input.rightStick");
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return "LT";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return "RT";
        default:
            return "stick";
    }
}

std::string InputNames::Describe(const InputBindings& bindings, std::string_view input, InputDevice device) {
    std::vector<std::string> names;
    // A button wins over an axis of the same name, even when it has nothing bound on this device.
    // An unknown name leaves the list empty, which OneOf turns into "".
    if (const ButtonBinding* b = bindings.FindButton(input)) {
        if (device == InputDevice::Keyboard) {
            for (dw::Key k : b->keys) names.push_back(Key(k));
        } else if (device == InputDevice::Gamepad) {
            for (dw::PadButton p : b->buttons) names.push_back(PadButton(p));
        }
    } else if (const AxisBinding* a = bindings.FindAxis(input)) {
        if (device == InputDevice::Keyboard) names = KeyPairs(*a);
        if (device == InputDevice::Gamepad) names = PadParts(*a);
    }
    return OneOf(names);
}

// Copies the text piece by piece. With "Press {Shoot}!" the braces are at 6 and 12: "Press " is
// copied, "Shoot" is described, and the search goes on at 13. Inserted words are not searched for
// braces again.
std::string InputNames::Fill(std::string_view text, const InputBindings& bindings, InputDevice device) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t open = text.find('{', at);
        std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        // Also reached when there is no opening brace, as close then takes its npos. An unclosed
        // brace stays in the text as written.
        if (close == std::string_view::npos) break;
        out += text.substr(at, open - at);
        out += Describe(bindings, text.substr(open + 1, close - open - 1), device);
        at = close + 1;
    }
    out += text.substr(std::min(at, text.size()));
    return out;
}

}  // namespace dw
