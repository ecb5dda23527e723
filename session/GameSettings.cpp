#include "session/GameSettings.hpp"

#include <algorithm>
#include <string>

#include "engine/ads/AdNetwork.hpp"
#include "engine/app/PlatformSystem.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace dw {
int GameSettings::Read(std::string_view key, int defaultValue, int low, int high) {
    KeyValueStore* store = KeyValueStore::Main();
    // A value edited out of range reads as the nearest one allowed.
    return std::clamp(store ? store->GetInt(key, defaultValue) : defaultValue, low, high);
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
bool GameSettings::Flag(std::string_view key) {
    KeyValueStore* store = KeyValueStore::Main();
    return store && store->GetInt(key, 0) == 1;
}

bool GameSettings::FullScreen() { return Flag("FullScreen"); }
void GameSettings::FullScreen(bool on) { Write("FullScreen", on ? 1 : 0); }
int GameSettings::GameSpeed() {
    return heldAssists_ ? heldAssists_->gameSpeed : Read("GameSpeed", 100, Time::kSlowestSpeedPercent, 100);
}
void GameSettings::GameSpeed(int percent) { Write("GameSpeed", std::clamp(percent, Time::kSlowestSpeedPercent, 100)); }
bool GameSettings::Invincible() { return heldAssists_ ? heldAssists_->invincible : Flag("Invincible"); }
void GameSettings::Invincible(bool on) { Write("Invincible", on ? 1 : 0); }
bool GameSettings::ReducedFlashing() { return Flag("ReducedFlashing"); }
void GameSettings::ReducedFlashing(bool on) { Write("ReducedFlashing", on ? 1 : 0); }
bool GameSettings::AdsOff() { return Flag("AdsOff"); }
void GameSettings::AdsOff(bool on) { Write("AdsOff", on ? 1 : 0); }
bool GameSettings::AdsFail() { return Flag("AdsFail"); }
void GameSettings::AdsFail(bool on) { Write("AdsFail", on ? 1 : 0); }

void GameSettings::FollowFullScreenKeys(PlatformSystem& platform) {
    platform.fullScreenToggled = [](bool on) { FullScreen(on); };
}

void GameSettings::HoldAssists(std::optional<Assists> assists) {
    if (assists) assists->gameSpeed = std::clamp(assists->gameSpeed, Time::kSlowestSpeedPercent, 100);
    heldAssists_ = assists;
}

void GameSettings::Apply(World& world, bool screen) {
    if (AudioSystem* audio = world.GetSystem<AudioSystem>()) {
        audio->musicVolume = static_cast<float>(MusicVolume()) / 100;
        audio->effectsVolume = static_cast<float>(EffectsVolume()) / 100;
    }
    world.time.gameSpeed = static_cast<float>(GameSpeed()) / 100;
    if (AdNetwork* ads = AdNetwork::Current()) {
        ads->SetAdsOff(AdsOff());
        ads->SetFailLoads(AdsFail());
    }
    if (screen && Screen::fullScreen() != FullScreen()) Screen::SetFullScreen(FullScreen());
}

}  // namespace dw
