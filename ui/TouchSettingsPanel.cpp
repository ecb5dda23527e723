#include "ui/TouchSettingsPanel.hpp"

#include <cmath>

#include "audio/SoundManager.hpp"
#include "engine/data/Strings.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "session/TouchSettings.hpp"

namespace dw {

DW_COMPONENT(TouchSettingsPanel);

namespace {

void ShowPercent(Slider* slider, Text* label, int value) {
    if (slider) {
        slider->value = static_cast<float>(value);
        slider->UpdateVisuals();
    }
    if (label) label->text = Strings::Format("format.percent", {{"n", Strings::Number(value)}});
}

int PercentOf(const Slider* slider) { return slider ? static_cast<int>(std::lround(slider->value)) : 0; }

}  // namespace

void TouchSettingsPanel::Reflect(TypeBuilder<TouchSettingsPanel>& t) {
    t.Field("panel", &TouchSettingsPanel::panel)
        .Field("leftHandedToggle", &TouchSettingsPanel::leftHandedToggle)
        .Field("floatingToggle", &TouchSettingsPanel::floatingToggle)
        .Field("sizeSlider", &TouchSettingsPanel::sizeSlider)
        .Field("sizeValue", &TouchSettingsPanel::sizeValue)
        .Field("opacitySlider", &TouchSettingsPanel::opacitySlider)
        .Field("opacityValue", &TouchSettingsPanel::opacityValue)
        .Method("Open", &TouchSettingsPanel::Open)
        .Method("LeftHandedChanged", &TouchSettingsPanel::LeftHandedChanged)
        .Method("FloatingChanged", &TouchSettingsPanel::FloatingChanged)
        .Method("SizeChanged", &TouchSettingsPanel::SizeChanged)
        .Method("OpacityChanged", &TouchSettingsPanel::OpacityChanged);
}

void TouchSettingsPanel::Awake() {
    if (panel) panel->SetActive(false);
}

void TouchSettingsPanel::Open() {
    SoundManager::Click();
    ShowValues();
    if (panel) panel->SetActive(true);
}

void TouchSettingsPanel::ShowValues() {
    if (leftHandedToggle) leftHandedToggle->SetIsOnWithoutNotify(TouchSettings::LeftHanded());
    if (floatingToggle) floatingToggle->SetIsOnWithoutNotify(TouchSettings::FloatingStick());
    ShowPercent(sizeSlider.get(), sizeValue.get(), TouchSettings::StickSize());
    ShowPercent(opacitySlider.get(), opacityValue.get(), TouchSettings::StickOpacity());
}

void TouchSettingsPanel::LeftHandedChanged() {
    if (leftHandedToggle) TouchSettings::LeftHanded(leftHandedToggle->isOn);
}

void TouchSettingsPanel::FloatingChanged() {
    if (floatingToggle) TouchSettings::FloatingStick(floatingToggle->isOn);
}

void TouchSettingsPanel::SizeChanged() {
    TouchSettings::StickSize(PercentOf(sizeSlider.get()));
    ShowValues();
}

void TouchSettingsPanel::OpacityChanged() {
    TouchSettings::StickOpacity(PercentOf(opacitySlider.get()));
    ShowValues();
}

}  // namespace dw
