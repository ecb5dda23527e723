/*
 * Reads, writes and looks up which keys, pad buttons and sticks drive the named buttons and axes.
 * Load and Parse start from Defaults and lay the file's entries over them by name, so a file may
 * hold just what differs. Reader checks the values and reports a bad one by its place in the JSON,
 * and Save writes the names that Reader understands. Keys and PadButtons hand out the lists
 * themselves, so a change made through them changes the bindings directly.
 */
#include "engine/input/InputBindings.hpp"

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/FileContents.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/data/Strings.hpp"
#include "engine/data/JsonText.hpp"
#include "engine/store/BrowserStorage.hpp"

namespace dw {
namespace {

using Json = nlohmann::json;

// Turns JSON values into bindings for one file. The text called at or pointer is the JSON pointer
// of the value being read, such as "/axes/0/negative/1", and goes into the ContentError that Fail
// throws.
struct Reader {
    std::string file;

    [[noreturn]] void Fail(const std::string& pointer, const std::string& problem) const {
        throw ContentError(file, pointer, problem);
    }

    // Accepts SDL's scancode names, the same ones KeyName writes. The cast keeps the number, so a
    // Key has the value of its SDL scancode.
    Key KeyNamed(const Json& j, const std::string& at) const {
        if (!j.is_string()) Fail(at, "expected a key name");
        SDL_Scancode code = SDL_GetScancodeFromName(j.get<std::string>().c_str());
        if (code == SDL_SCANCODE_UNKNOWN) Fail(at, "unknown key \"" + j.get<std::string>() + "\"");
        return static_cast<Key>(code);
    }

    PadButton ButtonNamed(const Json& j, const std::string& at) const {
        if (!j.is_string()) Fail(at, "expected a gamepad button name");
        const std::string name = j.get<std::string>();
        // SDL treats triggers as axes, so their names are looked for among the axes first; the
        // button lookup further down does not know them.
        const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
        if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) return PadButton::LeftTrigger;
        if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return PadButton::RightTrigger;
        SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
        // A button that SDL names but that lies at or beyond kSdlPadButtonCount is refused too,
        // because the cast below takes over SDL's number unchanged.
        if (b == SDL_CONTROLLER_BUTTON_INVALID || b >= kSdlPadButtonCount) {
            Fail(at, "unknown gamepad button \"" + j.get<std::string>() + "\"");
        }
        return static_cast<PadButton>(b);
    }

    // Reads the list under key with one call of one per element, giving each its own place for
    // errors. The first bad element throws, so no half-read list comes back.
    template <class T, class One>
    std::vector<T> List(const Json& entry, const char* key, const std::string& at, One one) const {
        std::vector<T> out;
        if (!entry.contains(key)) return out;
        const Json& list = entry[key];
        std::string here = at + "/" + key;
        if (!list.is_array()) Fail(here, "expected a list");
        for (std::size_t i = 0; i < list.size(); ++i) out.push_back(one(list[i], here + "/" + std::to_string(i)));
        return out;
    }

    float Number(const Json& entry, const char* key, float fallback, const std::string& at) const {
        if (!entry.contains(key)) return fallback;
        const Json& v = entry[key];
        // The value is checked as a double before it is narrowed: 1e39 is a valid JSON number but
        // too large for a float. Written with the negation, the test also refuses a NaN, which
        // compares false with everything.
        if (!v.is_number() || !(std::abs(v.get<double>()) <= std::numeric_limits<float>::max()))
            Fail(at + "/" + key, "expected a number");
        return v.get<float>();
    }

    bool Flag(const Json& entry, const char* key, bool fallback, const std::string& at) const {
        if (!entry.contains(key)) return fallback;
        if (!entry[key].is_boolean()) Fail(at + "/" + key, "expected true or false");
        return entry[key].get<bool>();
    }

    std::string Name(const Json& entry, const std::string& at) const {
        if (!entry.is_object()) Fail(at, "expected an object");
        if (!entry.contains("name") || !entry["name"].is_string()) Fail(at + "/name", "expected a name");
        return entry["name"].get<std::string>();
    }

    // Starts from a copy of base, the binding that already has this name, or from a blank one.
    // Fields the entry leaves out keep their values, while a list that is given replaces the old
    // one entirely, so an empty list removes its keys.
    AxisBinding Axis(const Json& entry, const std::string& at, const AxisBinding* base) const {
        AxisBinding a = base ? *base : AxisBinding{};
        a.name = Name(entry, at);
        auto key = [this](const Json& j, const std::string& p) { return KeyNamed(j, p); };
        auto button = [this](const Json& j, const std::string& p) { return ButtonNamed(j, p); };
        if (entry.contains("negative")) a.negativeKeys = List<Key>(entry, "negative", at, key);
        if (entry.contains("positive")) a.positiveKeys = List<Key>(entry, "positive", at, key);
        if (entry.contains("padNegative")) a.negativeButtons = List<PadButton>(entry, "padNegative", at, button);
        if (entry.contains("padPositive")) a.positiveButtons = List<PadButton>(entry, "padPositive", at, button);
        if (entry.contains("stick")) {
            const Json& s = entry["stick"];
            // An explicit null takes the stick away, whereas leaving "stick" out keeps the one
            // from base.
            if (s.is_null()) {
                a.stick = -1;
            } else {
                // Stays invalid when the value is not a string, so a wrong type and an unknown
                // name end in the same error.
                SDL_GameControllerAxis axis = SDL_CONTROLLER_AXIS_INVALID;
                if (s.is_string()) axis = SDL_GameControllerGetAxisFromString(s.get<std::string>().c_str());
                if (axis == SDL_CONTROLLER_AXIS_INVALID) {
                    Fail(at + "/stick", "expected a stick axis name such as \"leftx\"");
                }
                a.stick = axis;
            }
        }
        a.invertStick = Flag(entry, "invertStick", a.invertStick, at);
        a.gravity = Number(entry, "gravity", a.gravity, at);
        a.sensitivity = Number(entry, "sensitivity", a.sensitivity, at);
        a.deadZone = Number(entry, "deadZone", a.deadZone, at);
        a.snap = Flag(entry, "snap", a.snap, at);
        return a;
    }

    // Follows the same rule as Axis: a missing "keys" or "pad" keeps the list of base, a given one
    // replaces it as a whole.
    ButtonBinding Button(const Json& entry, const std::string& at, const ButtonBinding* base) const {
        ButtonBinding b = base ? *base : ButtonBinding{};
        b.name = Name(entry, at);
        if (entry.contains("keys")) {
            b.keys = List<Key>(entry, "keys", at, [this](const Json& j, const std::string& p) { return KeyNamed(j, p); });
        }
        if (entry.contains("pad")) {
            b.buttons = List<PadButton>(entry, "pad", at,
                                        [this](const Json& j, const std::string& p) { return ButtonNamed(j, p); });
        }
        return b;
    }
};

// Overwrites the item of the same name in its place, so the order of the list stays as it was; a
// new name goes to the end.
template <class T>
void Replace(std::vector<T>& list, T item) {
    for (T& existing : list) {
        if (existing.name == item.name) {
            existing = std::move(item);
            return;
        }
    }
    list.push_back(std::move(item));
}

}  // namespace

InputBindings InputBindings::Defaults() {
    InputBindings d;
    AxisBinding horizontal;
    horizontal.name = "Horizontal";
    // The arrow key must stay first in each of these lists, because OneHanded removes the first
    // key of each to leave the letters.
    horizontal.negativeKeys = {Key::LeftArrow, Key::A};
    horizontal.positiveKeys = {Key::RightArrow, Key::D};
    horizontal.negativeButtons = {PadButton::DpadLeft};
    horizontal.positiveButtons = {PadButton::DpadRight};
    horizontal.stick = SDL_CONTROLLER_AXIS_LEFTX;
    AxisBinding vertical;
    vertical.name = "Vertical";
    vertical.negativeKeys = {Key::DownArrow, Key::S};
    vertical.positiveKeys = {Key::UpArrow, Key::W};
    vertical.negativeButtons = {PadButton::DpadDown};
    vertical.positiveButtons = {PadButton::DpadUp};
    vertical.stick = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's vertical stick axis grows downward, while this axis counts up as positive.
    vertical.invertStick = true;
    d.axes = {horizontal, vertical};
    d.buttons = {
        {"Shoot", {Key::Space, Key::J}, {PadButton::South, PadButton::West}},
        {"Dash", {Key::LeftShift, Key::K}, {PadButton::East, PadButton::RightShoulder}},
        {"Pause", {Key::Escape, Key::P}, {PadButton::Start}},
    };
    return d;
}

InputBindings InputBindings::OneHanded() {
    InputBindings d = Defaults();
    // Relies on the key order in Defaults: without their first keys, Horizontal keeps A and D, and
    // Vertical keeps S and W. The sticks and the D-pad stay as they are there.
    for (AxisBinding& axis : d.axes) {
        // Only W A S D: the arrows are for the other hand.
        axis.negativeKeys.erase(axis.negativeKeys.begin());
        axis.positiveKeys.erase(axis.positiveKeys.begin());
    }
    // Replaces the whole list, so the second keys from Defaults, such as J for Shoot, are gone as
    // well.
    d.buttons = {
        {"Shoot", {Key::Space}, {PadButton::LeftShoulder}},
        {"Dash", {Key::LeftShift}, {PadButton::LeftTrigger}},
        {"Pause", {Key::Escape}, {PadButton::Back}},
    };
    return d;
}

// No file means the default controls and is no error; a file that exists but cannot be read or
// parsed throws ContentError. Errors carry just the file's name, not its folder.
InputBindings InputBindings::Load(const std::filesystem::path& file) {
    std::error_code ignored;
    // The error code keeps exists from throwing; if the check itself fails, the answer is false
    // and the defaults are used.
    if (!std::filesystem::exists(file, ignored)) return Defaults();
    std::string problem;
    std::optional<std::string> text = FileContents::Read(file, problem);
    if (!text) throw ContentError(file.filename().string(), "", "cannot read the file: " + problem);
    return Parse(*text, file.filename().string());
}

InputBindings InputBindings::Parse(std::string_view text, const std::string& file) {
    // Actions the file does not mention keep their default controls.
    InputBindings bindings = Defaults();
    Reader r{file};
    const Json root = JsonText::Parse(text, r.file);
    if (!root.is_object()) r.Fail("", "expected an object with \"axes\" and \"buttons\"");
    if (root.contains("axes")) {
        const Json& axes = root["axes"];
        if (!axes.is_array()) r.Fail("/axes", "expected a list");
        for (std::size_t i = 0; i < axes.size(); ++i) {
            std::string at = "/axes/" + std::to_string(i);
            // Name runs first, so an entry that is no object or has no name fails before the
            // lookup. The pointer from FindAxis leads into the list that Replace changes, so Axis
            // must have made its copy by then. If a name comes twice in the file, the second entry
            // builds on the result of the first.
            AxisBinding a = r.Axis(axes[i], at, bindings.FindAxis(r.Name(axes[i], at)));
            Replace(bindings.axes, std::move(a));
        }
    }
    if (root.contains("buttons")) {
        const Json& buttons = root["buttons"];
        if (!buttons.is_array()) r.Fail("/buttons", "expected a list");
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            std::string at = "/buttons/" + std::to_string(i);
            ButtonBinding b = r.Button(buttons[i], at, bindings.FindButton(r.Name(buttons[i], at)));
            Replace(bindings.buttons, std::move(b));
        }
    }
    return bindings;
}

// Catches the ContentError of a broken file, so the caller gets usable controls. The file is moved
// aside first, or the next Save to the same path would overwrite what the player had set.
InputBindings InputBindings::LoadOrDefaults(const std::filesystem::path& file) {
    try {
        return Load(file);
    } catch (const ContentError& e) {
        std::filesystem::path aside = file;
        aside += ".broken";
        std::error_code ec;
        // A failed rename does not stop the fallback; it only drops the remark about the kept file
        // from the log line. A file already kept under that name is replaced.
        std::filesystem::rename(file, aside, ec);
        Log::Error(std::string("the control settings could not be read, so the default controls are in use: ") +
                   e.what() + (ec ? "" : " (the broken file is kept as " + aside.filename().string() + ")"));
        return Defaults();
    }
}

namespace {

Json KeyList(const std::vector<Key>& keys) {
    Json list = Json::array();
    for (Key k : keys) list.push_back(InputBindings::KeyName(k));
    return list;
}

Json PadList(const std::vector<PadButton>& buttons) {
    Json list = Json::array();
    for (PadButton b : buttons) list.push_back(InputBindings::PadButtonName(b));
    return list;
}

}  // namespace

// Writes empty lists as well, since Parse would fill a missing one from the defaults and bring
// removed keys back. The text goes to a file beside the target first and is then renamed over it,
// so a write that fails halfway leaves the last good settings alone.
bool InputBindings::Save(const std::filesystem::path& file) const {
    Json root;
    root["axes"] = Json::array();
    for (const AxisBinding& a : axes) {
        Json entry = {{"name", a.name},
                      {"negative", KeyList(a.negativeKeys)},
                      {"positive", KeyList(a.positiveKeys)},
                      {"padNegative", PadList(a.negativeButtons)},
                      {"padPositive", PadList(a.positiveButtons)},
                      {"invertStick", a.invertStick},
                      {"gravity", a.gravity},
                      {"sensitivity", a.sensitivity},
                      {"deadZone", a.deadZone},
                      {"snap", a.snap}};
        const char* stick = a.stick >= 0 ? SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a.stick))
                                         : nullptr;
        // Null says that there is no stick. Were the entry left out, loading would put the default
        // stick back.
        entry["stick"] = stick ? Json(stick) : Json(nullptr);
        root["axes"].push_back(entry);
    }
    root["buttons"] = Json::array();
    for (const ButtonBinding& b : buttons) {
        root["buttons"].push_back({{"name", b.name}, {"keys", KeyList(b.keys)}, {"pad", PadList(b.buttons)}});
    }
    std::filesystem::path temporary = file;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << root.dump(2) << '\n';
        // Pushes buffered text out before the check, so that a full disk, for example, shows up
        // here and not unnoticed when the stream closes.
        out.flush();
        if (!out) {
            Log::Error("the control settings could not be written to " + temporary.string());
            return false;
        }
    }
    std::error_code ec;
    // The block above has closed the stream by now, which matters on Windows, where an open file
    // often cannot be renamed.
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        Log::Error("the control settings could not be saved as " + file.string() + ": " + ec.message());
        return false;
    }
    // Comes after the rename, when the settings are in place under their final name.
    BrowserStorage::Save();
    return true;
}

namespace {

// One rebindable list: a button's, or one side of an axis.
template <class T>
std::vector<T>* SlotOf(InputBindings& b, std::string_view name, int direction, std::vector<T> ButtonBinding::*ofButton,
                       std::vector<T> AxisBinding::*negative, std::vector<T> AxisBinding::*positive) {
    // Direction 0 searches the buttons; for an axis just the sign counts, negative or positive.
    // The member pointers say which list is meant, so keys and pad buttons share this search. A
    // button and an axis of the same name do not get mixed up, as each direction searches one
    // list.
    if (direction == 0) {
        for (ButtonBinding& button : b.buttons) {
            if (button.name == name) return &(button.*ofButton);
        }
        return nullptr;
    }
    for (AxisBinding& axis : b.axes) {
        if (axis.name == name) return &(axis.*(direction < 0 ? negative : positive));
    }
    return nullptr;
}

}  // namespace

// Null when there is no such button or axis. The pointer leads into this object, so adding or
// removing whole bindings can make it invalid.
std::vector<Key>* InputBindings::Keys(std::string_view name, int direction) {
    return SlotOf(*this, name, direction, &ButtonBinding::keys, &AxisBinding::negativeKeys, &AxisBinding::positiveKeys);
}

std::vector<PadButton>* InputBindings::PadButtons(std::string_view name, int direction) {
    return SlotOf(*this, name, direction, &ButtonBinding::buttons, &AxisBinding::negativeButtons,
                  &AxisBinding::positiveButtons);
}

// Gives the name that KeyNamed reads back, so it serves the settings file and must not be
// translated.
std::string InputBindings::KeyName(Key key) { return SDL_GetScancodeName(static_cast<SDL_Scancode>(key)); }

std::string InputBindings::PadButtonName(PadButton button) {
    // A trigger goes by SDL's name for its axis ("lefttrigger").
    const char* name =
        button == PadButton::LeftTrigger    ? SDL_GameControllerGetStringForAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT)
        : button == PadButton::RightTrigger ? SDL_GameControllerGetStringForAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                                            : SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    // SDL answers null for a button it has no name for, and a std::string must not be built from
    // null.
    return name ? name : "";
}

std::string InputBindings::PadButtonLabel(PadButton button) {
    // The pad's own letters and words ("A", "LB", "Start") read the same in every language; around them, the player's.
    static const char* const kNames[kPadButtonCount] = {"A", "B", "X", "Y", "Back", "Guide", "Start", "", "", "LB", "RB",
                                                        "", "", "", "", "LT", "RT"};
    // Both tables are indexed by PadButton's number and must stay in its order, so a new button
    // needs an entry at the same place in each.
    static const char* const kKeys[kPadButtonCount] = {"", "", "", "", "", "", "", "input.leftStickButton",
                                                       "input.rightStickButton", "", "", "input.dpadUp", "input.dpadDown",
                                                       "input.dpadLeft", "input.dpadRight", "", ""};
    const int i = static_cast<int>(button);
    // Checked before the tables are used, so a number outside the enum gets a label with "?" and
    // does not read past their ends.
    if (i < 0 || i >= kPadButtonCount) return Strings::Format("input.padButton", {{"name", "?"}});
    // A text key from this table comes before the fixed name: number 7 shows the text of
    // input.leftStickButton, while number 9 puts "LB" into the text of input.padButton.
    if (*kKeys[i]) return Strings::Get(kKeys[i]);
    return Strings::Format("input.padButton", {{"name", kNames[i]}});
}

// Null when no axis has the name, which Parse passes on as "start from a blank binding". The
// pointer holds until the list of axes changes.
const AxisBinding* InputBindings::FindAxis(std::string_view name) const {
    for (const AxisBinding& a : axes) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

const ButtonBinding* InputBindings::FindButton(std::string_view name) const {
    for (const ButtonBinding& b : buttons) {
        if (b.name == name) return &b;
    }
    return nullptr;
}

}  // namespace dw
