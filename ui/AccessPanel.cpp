/*
 * Shows the accessibility settings on sliders and toggles and stores what the player changes. A
 * Changed method reads its control, hands the value to GameSettings and ends in Applied, which
 * applies the settings and runs ShowValues to set the controls from them again. The panel keeps no
 * copy of a setting, so GameSettings decides what is shown. Controls that are not set are skipped
 * when values are shown.
 */
#include "ui/AccessPanel.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/data/Strings.hpp"
#include "engine/input/InputBindings.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "session/GameSettings.hpp"

namespace dw {

DW_COMPONENT(AccessPanel);

namespace {

// Percentages, indexed by the slider's step: step 1 is 125.
constexpr std::array<int, 3> kTextSizes = {100, 125, 150};
// Indexed by the numeric value of GameSettings::ShootMode, so the order here has to follow that
// enum.
constexpr std::array<const char*, 3> kShootingKeys = {"access.shooting.press", "access.shooting.hold",
                                                      "access.shooting.auto"};

// Rounds rather than truncates, so a slider resting at 1.6 counts as step 2; a missing slider
// counts as step 0.
int StepOf(const Slider* slider) { return slider ? static_cast<int>(std::lround(slider->value)) : 0; }

// The slider and its label are independent: either may be null and the other is still updated.
void ShowStep(Slider* slider, Text* label, int step, const std::string& text) {
    if (slider) {
        slider->value = static_cast<float>(step);
        slider->UpdateVisuals();
    }
    if (label) label->text = text;
}

void ShowToggle(Toggle* toggle, bool on) {
    // Set without notifying, so a refresh does not come back through the Changed methods and store
    // again.
    if (toggle) toggle->SetIsOnWithoutNotify(on);
}

// A language that is not in the list falls back to the first: find then gives the list's size, and
// with five languages 5 % 5 is 0.
int LanguageStep() {
    const auto& all = Strings::kLanguages;
    return static_cast<int>(std::find(all.begin(), all.end(), GameSettings::Language()) - all.begin()) % all.size();
}

}  // namespace

// The strings are separate from the C++ names, so renaming a member leaves the name it is
// registered under as it was.
void AccessPanel::Reflect(TypeBuilder<AccessPanel>& t) {
    t.Field("languageSlider", &AccessPanel::languageSlider)
        .Field("languageValue", &AccessPanel::languageValue)
        .Field("textSizeSlider", &AccessPanel::textSizeSlider)
        .Field("textSizeValue", &AccessPanel::textSizeValue)
        .Field("shootingSlider", &AccessPanel::shootingSlider)
        .Field("shootingValue", &AccessPanel::shootingValue)
        .Field("oneHandedToggle", &AccessPanel::oneHandedToggle)
        .Field("highContrastToggle", &AccessPanel::highContrastToggle)
        .Field("screenShakeToggle", &AccessPanel::screenShakeToggle)
        .Field("noFlashesToggle", &AccessPanel::noFlashesToggle)
        .Field("soundCuesToggle", &AccessPanel::soundCuesToggle)
        .Method("LanguageChanged", &AccessPanel::LanguageChanged)
        .Method("TextSizeChanged", &AccessPanel::TextSizeChanged)
        .Method("ShootingChanged", &AccessPanel::ShootingChanged)
        .Method("OneHandedChanged", &AccessPanel::OneHandedChanged)
        .Method("HighContrastChanged", &AccessPanel::HighContrastChanged)
        .Method("ScreenShakeChanged", &AccessPanel::ScreenShakeChanged)
        .Method("NoFlashesChanged", &AccessPanel::NoFlashesChanged)
        .Method("SoundCuesChanged", &AccessPanel::SoundCuesChanged);
}

// Settings may have changed while the panel was disabled, so they are read afresh each time it is
// enabled.
void AccessPanel::OnEnable() { ShowValues(); }

void AccessPanel::ShowValues() {
    const int language = LanguageStep();
    ShowStep(languageSlider.get(), languageValue.get(), language,
             std::string(Strings::NativeName(Strings::kLanguages[static_cast<std::size_t>(language)])));
    const int size = GameSettings::TextSize();
    // The slider takes the size's place in kTextSizes while the label gets the size itself: 150 is
    // step 2 and shows as 150 percent.
    const int sizeStep = static_cast<int>(std::find(kTextSizes.begin(), kTextSizes.end(), size) - kTextSizes.begin());
    ShowStep(textSizeSlider.get(), textSizeValue.get(), sizeStep,
             Strings::Format("format.percent", {{"n", Strings::Number(size)}}));
    const int shooting = static_cast<int>(GameSettings::Shooting());
    ShowStep(shootingSlider.get(), shootingValue.get(), shooting, Strings::Get(kShootingKeys[static_cast<std::size_t>(shooting)]));
    ShowToggle(oneHandedToggle.get(), GameSettings::OneHanded());
    ShowToggle(highContrastToggle.get(), GameSettings::HighContrast());
    ShowToggle(screenShakeToggle.get(), GameSettings::ScreenShake());
    ShowToggle(noFlashesToggle.get(), GameSettings::NoFlashes());
    ShowToggle(soundCuesToggle.get(), GameSettings::SoundCues());
    // A recorded or replayed run keeps how it shot: shown, but not for changing.
    if (shootingSlider) shootingSlider->interactable = !GameSettings::AssistsHeld();
}

// The bool parameter in the pointer's type picks the setter, since each setting's getter and
// setter share one name. Without a toggle nothing is stored, but the settings are still applied
// and shown.
void AccessPanel::Store(const Ref<Toggle>& toggle, void (*store)(bool)) {
    if (toggle) store(toggle->isOn);
    Applied();
}

// Refreshes every value and not just the changed one, because a new language alters the other
// labels' text too.
void AccessPanel::Applied() {
    GameSettings::Apply(world(), false);
    ShowValues();
}

void AccessPanel::LanguageChanged() {
    // Clamped to the list's ends before it is used as an index, so adding a language needs no
    // change here.
    const int step = std::clamp(StepOf(languageSlider.get()), 0, static_cast<int>(Strings::kLanguages.size()) - 1);
    GameSettings::Language(Strings::kLanguages[static_cast<std::size_t>(step)]);
    Applied();
}

void AccessPanel::TextSizeChanged() {
    // The upper bound 2 is the last index of kTextSizes and has to grow with it. A slider at 1.2
    // gives step 1 and stores 125.
    GameSettings::TextSize(kTextSizes[static_cast<std::size_t>(std::clamp(StepOf(textSizeSlider.get()), 0, 2))]);
    Applied();
}

void AccessPanel::ShootingChanged() {
    // Clamped before the cast, so the stored mode is one that kShootingKeys has a text for.
    GameSettings::Shooting(static_cast<GameSettings::ShootMode>(std::clamp(StepOf(shootingSlider.get()), 0, 2)));
    Applied();
}

// Does not go through Store because the key bindings change along with the setting. With no input
// system, the setting alone is stored and applied.
void AccessPanel::OneHandedChanged() {
    if (!oneHandedToggle) return;
    GameSettings::OneHanded(oneHandedToggle->isOn);
    // The preset replaces the bindings, and turning it off brings the usual ones back.
    if (InputSystem* input = InputSystem::current()) {
        input->SetBindings(oneHandedToggle->isOn ? InputBindings::OneHanded() : InputBindings::Defaults());
        // Saved after the swap, so the file holds the new set; with an empty path the change stays
        // in memory.
        if (!input->bindingsFile.empty()) input->bindings().Save(input->bindingsFile);
    }
    Applied();
}

void AccessPanel::HighContrastChanged() { Store(highContrastToggle, GameSettings::HighContrast); }

void AccessPanel::ScreenShakeChanged() { Store(screenShakeToggle, GameSettings::ScreenShake); }

void AccessPanel::NoFlashesChanged() { Store(noFlashesToggle, GameSettings::NoFlashes); }

void AccessPanel::SoundCuesChanged() { Store(soundCuesToggle, GameSettings::SoundCues); }

}  // namespace dw
