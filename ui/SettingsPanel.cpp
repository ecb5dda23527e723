/*
 * Keeps the widgets and GameSettings in step, in both directions. A change handler stores its
 * widget's value, then Applied puts the settings into effect and reads them all back into the
 * panel. What the player sees is therefore what GameSettings answers, not merely where the widget
 * was left. The GameSettings functions used here come in pairs under one name: without an argument
 * they read, with one they store.
 */
#include "ui/SettingsPanel.hpp"

#include "audio/SoundManager.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "session/GameSettings.hpp"
#include "ui/PercentSlider.hpp"

namespace dw {

DW_COMPONENT(SettingsPanel);

// A new widget needs its field registered here and its handler too: nothing in this class calls
// the change handlers.
void SettingsPanel::Reflect(TypeBuilder<SettingsPanel>& t) {
    t.Field("musicSlider", &SettingsPanel::musicSlider)
        .Field("musicValue", &SettingsPanel::musicValue)
        .Field("effectsSlider", &SettingsPanel::effectsSlider)
        .Field("effectsValue", &SettingsPanel::effectsValue)
        .Field("fullScreenToggle", &SettingsPanel::fullScreenToggle)
        .Field("speedSlider", &SettingsPanel::speedSlider)
        .Field("speedValue", &SettingsPanel::speedValue)
        .Field("invincibleToggle", &SettingsPanel::invincibleToggle)
        .Field("reducedFlashingToggle", &SettingsPanel::reducedFlashingToggle)
        .Field("ghostsToggle", &SettingsPanel::ghostsToggle)
        .Field("adsOffToggle", &SettingsPanel::adsOffToggle)
        .Field("adsFailToggle", &SettingsPanel::adsFailToggle)
        .Field("accessPanel", &SettingsPanel::accessPanel)
        .Method("MusicChanged", &SettingsPanel::MusicChanged)
        .Method("EffectsChanged", &SettingsPanel::EffectsChanged)
        .Method("FullScreenChanged", &SettingsPanel::FullScreenChanged)
        .Method("SpeedChanged", &SettingsPanel::SpeedChanged)
        .Method("InvincibleChanged", &SettingsPanel::InvincibleChanged)
        .Method("FlashingChanged", &SettingsPanel::FlashingChanged)
        .Method("GhostsChanged", &SettingsPanel::GhostsChanged)
        .Method("AdsOffChanged", &SettingsPanel::AdsOffChanged)
        .Method("AdsFailChanged", &SettingsPanel::AdsFailChanged)
        .Method("OpenAccess", &SettingsPanel::OpenAccess);
}

// Read again at each opening, since settings may have changed while the panel was closed.
void SettingsPanel::OnEnable() { ShowValues(); }

// Toggles are set without notifying. Otherwise showing a value would call its change handler,
// which calls Applied, which comes back here. Any widget may be absent.
void SettingsPanel::ShowValues() {
    PercentSlider::Show(musicSlider.get(), musicValue.get(), GameSettings::MusicVolume());
    PercentSlider::Show(effectsSlider.get(), effectsValue.get(), GameSettings::EffectsVolume());
    PercentSlider::Show(speedSlider.get(), speedValue.get(), GameSettings::GameSpeed());
    if (fullScreenToggle) fullScreenToggle->SetIsOnWithoutNotify(GameSettings::FullScreen());
    if (invincibleToggle) invincibleToggle->SetIsOnWithoutNotify(GameSettings::Invincible());
    if (reducedFlashingToggle) reducedFlashingToggle->SetIsOnWithoutNotify(GameSettings::ReducedFlashing());
    if (ghostsToggle) ghostsToggle->SetIsOnWithoutNotify(GameSettings::Ghosts());
    if (adsOffToggle) adsOffToggle->SetIsOnWithoutNotify(GameSettings::AdsOff());
    if (adsFailToggle) adsFailToggle->SetIsOnWithoutNotify(GameSettings::AdsFail());
    // A recorded or replayed run keeps its assists: shown, but not for changing.
    const bool assistsFree = !GameSettings::AssistsHeld();
    // Set both ways, not just to false, so that the two assists can be changed again at the next
    // refresh after the hold ends.
    if (speedSlider) speedSlider->interactable = assistsFree;
    if (invincibleToggle) invincibleToggle->interactable = assistsFree;
}

// Only full screen is compared each frame, and the toggle is touched only when it differs. It is
// set without notifying because the setting has already changed and need not be stored again.
void SettingsPanel::Update() {
    // F11 and Alt+Enter change the setting behind the panel's back.
    if (fullScreenToggle && fullScreenToggle->isOn != GameSettings::FullScreen())
        fullScreenToggle->SetIsOnWithoutNotify(GameSettings::FullScreen());
}

// Applies first and shows second, so the widgets display the outcome. A slider left at 62.6 is
// read as 63, and if the setting keeps 63 the slider moves to exactly 63.
void SettingsPanel::Applied() {
    GameSettings::Apply(world(), true);
    ShowValues();
}

// Needs musicSlider: Read gives 0 without one, and that 0 would be stored as the volume.
void SettingsPanel::MusicChanged() {
    GameSettings::MusicVolume(PercentSlider::Read(musicSlider.get()));
    Applied();
}

void SettingsPanel::EffectsChanged() {
    GameSettings::EffectsVolume(PercentSlider::Read(effectsSlider.get()));
    Applied();
    // Heard at the new level, so the player can judge it.
    SoundManager::Click();
}

// Without the toggle nothing is stored, but the settings are still applied and shown again.
void SettingsPanel::FullScreenChanged() {
    if (fullScreenToggle) GameSettings::FullScreen(fullScreenToggle->isOn);
    Applied();
}

// Needs speedSlider for the same reason as the volumes: a missing one reads as 0.
void SettingsPanel::SpeedChanged() {
    GameSettings::GameSpeed(PercentSlider::Read(speedSlider.get()));
    Applied();
}

void SettingsPanel::InvincibleChanged() {
    if (invincibleToggle) GameSettings::Invincible(invincibleToggle->isOn);
    Applied();
}

void SettingsPanel::FlashingChanged() {
    if (reducedFlashingToggle) GameSettings::ReducedFlashing(reducedFlashingToggle->isOn);
    Applied();
}

void SettingsPanel::GhostsChanged() {
    if (ghostsToggle) GameSettings::Ghosts(ghostsToggle->isOn);
    Applied();
}

void SettingsPanel::AdsOffChanged() {
    if (adsOffToggle) GameSettings::AdsOff(adsOffToggle->isOn);
    Applied();
}

void SettingsPanel::OpenAccess() {
    SoundManager::Click();
    // This panel stays active underneath, so closing the other one does not by itself run OnEnable
    // here.
    if (accessPanel) accessPanel->SetActive(true);
}

void SettingsPanel::AdsFailChanged() {
    if (adsFailToggle) GameSettings::AdsFail(adsFailToggle->isOn);
    Applied();
}

}  // namespace dw
