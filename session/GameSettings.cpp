/*
 * Turns stored integers and strings into typed settings and pushes them into the running systems.
 * Getters go through Stored, which remembers each value until the store's change count moves,
 * while setters only write; a new volume or speed is heard or felt after the next Apply. Language
 * is the exception, as its setter switches the texts itself. Held assists and a language chosen
 * for one run take precedence over the store in the getters.
 */
#include "session/GameSettings.hpp"

#include <algorithm>
#include <string>

#include "engine/ads/AdNetwork.hpp"
#include "engine/app/PlatformSystem.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Strings.hpp"
#include "engine/platform/AssetFolder.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/platform/SystemLocale.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/UISystem.hpp"
#include "session/GhostTrack.hpp"
#include "session/GlobalValue.hpp"

namespace dw {

// The default is part of the match because a missing key yields it, so a value remembered for one
// default may be wrong for another.
int GameSettings::Stored(std::string_view key, int defaultValue) {
    KeyValueStore* store = KeyValueStore::Main();
    if (!store) return defaultValue;
    // The 1 added keeps a real reading apart from the 0 of a fresh entry; otherwise a new entry
    // would pass as already read while the change count is still 0.
    const std::uint64_t now = KeyValueStore::Changes() + 1;
    auto it = remembered_.find(key);
    if (it == remembered_.end()) it = remembered_.emplace(std::string(key), Remembered{}).first;
    Remembered& r = it->second;
    if (r.readAt != now || r.defaultValue != defaultValue) r = {now, defaultValue, store->GetInt(key, defaultValue)};
    return r.value;
}

int GameSettings::Read(std::string_view key, int defaultValue, int low, int high) {
    // A value edited out of range reads as the nearest one allowed.
    return std::clamp(Stored(key, defaultValue), low, high);
}

void GameSettings::Write(std::string_view key, int value) {
    if (KeyValueStore* store = KeyValueStore::Main()) {
        store->SetInt(key, value);
        return;
    }
    Log::Error("no progress store is open: the setting \"" + std::string(key) + "\" was not saved");
}

int GameSettings::MusicVolume() { return Read("MusicVolume", 100, 0, 100); }
void GameSettings::MusicVolume(int percent) { Write("MusicVolume", std::clamp(percent, 0, 100)); }
int GameSettings::EffectsVolume() { return Read("EffectsVolume", 100, 0, 100); }
void GameSettings::EffectsVolume(int percent) { Write("EffectsVolume", std::clamp(percent, 0, 100)); }
// Differs from the settings that are on by default: a stored 7 reads as off here, while Ghosts and
// ScreenShake clamp it to 1 and read as on.
bool GameSettings::Flag(std::string_view key) { return Stored(key, 0) == 1; }

bool GameSettings::FullScreen() { return Flag("FullScreen"); }
void GameSettings::FullScreen(bool on) { Write("FullScreen", on ? 1 : 0); }
// While assists are held, a speed set through the setter is stored but not returned; it shows once
// HoldAssists gets an empty value.
int GameSettings::GameSpeed() {
    return heldAssists_ ? heldAssists_->gameSpeed : Read("GameSpeed", 100, Time::kSlowestSpeedPercent, 100);
}
void GameSettings::GameSpeed(int percent) { Write("GameSpeed", std::clamp(percent, Time::kSlowestSpeedPercent, 100)); }
bool GameSettings::Invincible() { return heldAssists_ ? heldAssists_->invincible : Flag("Invincible"); }
void GameSettings::Invincible(bool on) { Write("Invincible", on ? 1 : 0); }
bool GameSettings::ReducedFlashing() { return Flag("ReducedFlashing"); }
void GameSettings::ReducedFlashing(bool on) { Write("ReducedFlashing", on ? 1 : 0); }
bool GameSettings::Ghosts() { return Read("Ghosts", 1, 0, 1) == 1; }
void GameSettings::Ghosts(bool on) { Write("Ghosts", on ? 1 : 0); }
bool GameSettings::AdsOff() { return Flag("AdsOff"); }
void GameSettings::AdsOff(bool on) { Write("AdsOff", on ? 1 : 0); }
bool GameSettings::AdsFail() { return Flag("AdsFail"); }
void GameSettings::AdsFail(bool on) { Write("AdsFail", on ? 1 : 0); }

int GameSettings::TextSize() {
    // Only the three sizes the layout is checked at.
    const int stored = Read("TextSize", 100, 100, 150);
    // Rounds down to a checked size: 140 reads as 125 and 110 as 100. The setter applies the same
    // steps.
    return stored >= 150 ? 150 : stored >= 125 ? 125 : 100;
}
void GameSettings::TextSize(int percent) { Write("TextSize", percent >= 150 ? 150 : percent >= 125 ? 125 : 100); }
bool GameSettings::HighContrast() { return Flag("HighContrast"); }
void GameSettings::HighContrast(bool on) { Write("HighContrast", on ? 1 : 0); }
bool GameSettings::ScreenShake() { return Read("ScreenShake", 1, 0, 1) == 1; }
void GameSettings::ScreenShake(bool on) { Write("ScreenShake", on ? 1 : 0); }
bool GameSettings::NoFlashes() { return Flag("NoFlashes"); }
void GameSettings::NoFlashes(bool on) { Write("NoFlashes", on ? 1 : 0); }
bool GameSettings::SoundCues() { return Flag("SoundCues"); }
void GameSettings::SoundCues(bool on) { Write("SoundCues", on ? 1 : 0); }
// The clamp to 0..2 comes before the cast, so an edited number cannot become a mode outside the
// enum.
GameSettings::ShootMode GameSettings::Shooting() {
    return heldAssists_ ? heldAssists_->shooting : static_cast<ShootMode>(Read("Shooting", 0, 0, 2));
}
void GameSettings::Shooting(ShootMode mode) { Write("Shooting", std::clamp(static_cast<int>(mode), 0, 2)); }
bool GameSettings::OneHanded() { return Flag("OneHanded"); }
void GameSettings::OneHanded(bool on) { Write("OneHanded", on ? 1 : 0); }

std::string GameSettings::Language() {
    if (runLanguage_) return *runLanguage_;
    KeyValueStore* store = KeyValueStore::Main();
    std::string code = store ? store->GetString("Language") : std::string();
    // An edited or older store may name a language the game no longer speaks.
    return Strings::Ships(code) ? code : std::string(Strings::kFallback);
}

// An unknown code returns before anything changes, so both the stored language and the one in use
// stay.
void GameSettings::Language(std::string_view code) {
    if (!Strings::Ships(code)) return;
    // Language() prefers the run's language, so without this reset it would go on reporting that
    // one instead of the new choice.
    runLanguage_.reset();
    if (KeyValueStore* store = KeyValueStore::Main()) store->SetString("Language", code);
    Strings::Use(code, contentDir_.empty() ? AssetFolder::root() : contentDir_);
}

// Keeps the content folder for the Language setter, which falls back to the asset root as long as
// none was given here.
void GameSettings::ChooseLanguage(std::optional<std::string> forThisRun, const std::filesystem::path& contentDir) {
    contentDir_ = contentDir;
    runLanguage_ = std::move(forThisRun);
    KeyValueStore* store = KeyValueStore::Main();
    // A language given for this run skips the first-start choice and stores nothing, so a later
    // run without one still picks from the system's locale.
    if (!runLanguage_ && store && store->GetString("Language").empty()) {
        std::string first(Strings::kFallback);
        for (const std::string& wanted : SystemLocale::Preferred()) {
            if (std::optional<std::string> match = Strings::Match(wanted)) {
                first = *match;
                // The first match wins: if the system lists two languages and only the second has
                // a match, that one is stored.
                break;
            }
        }
        store->SetString("Language", first);
        Log::Info("first start: the game speaks " + first + ", from the system's locale");
    }
    Strings::Use(Language(), contentDir);
    Log::Info("texts in " + Language() + (runLanguage_ ? " for this run" : ""));
}

void GameSettings::FollowFullScreenKeys(PlatformSystem& platform) {
    // Only stores the new state; the handler does not call Screen::SetFullScreen, which is left to
    // Apply.
    platform.fullScreenToggled = [](bool on) { FullScreen(on); };
}

void GameSettings::HoldAssists(std::optional<Assists> assists) {
    // Clamped on the way in because GameSpeed() returns a held speed directly, past the limits
    // that Read puts on a stored one.
    if (assists) assists->gameSpeed = std::clamp(assists->gameSpeed, Time::kSlowestSpeedPercent, 100);
    heldAssists_ = assists;
}

void GameSettings::DeleteEverything(World& world) {
    // The keys go before Apply, whose getters then find nothing stored and return the defaults.
    // Passing false leaves the window mode alone.
    GlobalValue::DeleteAllKeys();
    GhostTrack::DeleteAll();
    Apply(world, false);
}

// Systems the world lacks are skipped, so it also works for a world without sound, rendering or
// UI. Percentages become factors: a stored 80 sets a volume of 0.8.
void GameSettings::Apply(World& world, bool screen) {
    if (AudioSystem* audio = world.GetSystem<AudioSystem>()) {
        audio->musicVolume = static_cast<float>(MusicVolume()) / 100;
        audio->effectsVolume = static_cast<float>(EffectsVolume()) / 100;
    }
    world.time.gameSpeed = static_cast<float>(GameSpeed()) / 100;
    if (RenderSystem* render = world.GetSystem<RenderSystem>()) render->textScale = static_cast<float>(TextSize()) / 100;
    if (UISystem* ui = world.GetSystem<UISystem>()) ui->leftHandKeys = OneHanded();
    if (AdNetwork* ads = AdNetwork::Current()) {
        ads->SetAdsOff(AdsOff());
        ads->SetFailLoads(AdsFail());
    }
    // Compares first, so applying an unrelated setting does not switch a screen mode that already
    // agrees.
    if (screen && Screen::fullScreen() != FullScreen()) Screen::SetFullScreen(FullScreen());
}

}  // namespace dw
