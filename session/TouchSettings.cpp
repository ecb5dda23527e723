/*
 * Stores each touch setting as an integer in the main key-value store, through one clamped Read
 * and one Write. The setters clamp as well, so a size of 200 is stored as 160, and switches are
 * kept as 1 or 0. With no store open, the getters give the defaults.
 */
#include "session/TouchSettings.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace dw {

int TouchSettings::Read(std::string_view key, int defaultValue, int low, int high) {
    const KeyValueStore* store = KeyValueStore::Main();
    // A value edited out of range reads as the nearest one allowed.
    return std::clamp(store ? store->GetInt(key, defaultValue) : defaultValue, low, high);
}

void TouchSettings::Write(std::string_view key, int value) {
    // Counted before the store is looked for, so the version grows even when the value could not
    // be saved or is the same as before.
    ++version_;
    if (KeyValueStore* store = KeyValueStore::Main()) {
        store->SetInt(key, value);
        return;
    }
    Log::Error("no progress store is open: the setting \"" + std::string(key) + "\" was not saved");
}

bool TouchSettings::LeftHanded() { return Read("TouchLeftHanded", 0, 0, 1) == 1; }
void TouchSettings::LeftHanded(bool on) { Write("TouchLeftHanded", on ? 1 : 0); }
int TouchSettings::StickSize() { return Read("TouchStickSize", 100, kSmallestStick, kLargestStick); }
void TouchSettings::StickSize(int percent) { Write("TouchStickSize", std::clamp(percent, kSmallestStick, kLargestStick)); }
int TouchSettings::StickOpacity() { return Read("TouchStickOpacity", 80, kFaintestStick, 100); }
void TouchSettings::StickOpacity(int percent) { Write("TouchStickOpacity", std::clamp(percent, kFaintestStick, 100)); }
bool TouchSettings::FloatingStick() { return Read("TouchStickFloating", 1, 0, 1) == 1; }
void TouchSettings::FloatingStick(bool on) { Write("TouchStickFloating", on ? 1 : 0); }

}  // namespace dw
