/*
 * Carries the touch settings both ways between TouchSettings and the panel's widgets. ShowValues
 * copies the stored values into the widgets, and each change handler copies one widget back to the
 * store. The panel keeps no copy of its own, so the store decides what is shown.
 */
#include "ui/TouchSettingsPanel.hpp"

#include "audio/SoundManager.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "session/TouchSettings.hpp"
#include "ui/PercentSlider.hpp"

namespace dw {

DW_COMPONENT(TouchSettingsPanel);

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
    // Filled in before the panel is activated, so it does not appear with the values of an earlier
    // opening.
    ShowValues();
    if (panel) panel->SetActive(true);
}

void TouchSettingsPanel::ShowValues() {
    // Set without notifying, so that showing a stored value does not count as a change by the
    // player and run the handler that stores it.
    if (leftHandedToggle) leftHandedToggle->SetIsOnWithoutNotify(TouchSettings::LeftHanded());
    if (floatingToggle) floatingToggle->SetIsOnWithoutNotify(TouchSettings::FloatingStick());
    PercentSlider::Show(sizeSlider.get(), sizeValue.get(), TouchSettings::StickSize());
    PercentSlider::Show(opacitySlider.get(), opacityValue.get(), TouchSettings::StickOpacity());
}

void TouchSettingsPanel::LeftHandedChanged() {
    // With no toggle assigned, the stored setting is left as it is.
    if (leftHandedToggle) TouchSettings::LeftHanded(leftHandedToggle->isOn);
}

void TouchSettingsPanel::FloatingChanged() {
    if (floatingToggle) TouchSettings::FloatingStick(floatingToggle->isOn);
}

void TouchSettingsPanel::SizeChanged() {
    TouchSettings::StickSize(PercentSlider::Read(sizeSlider.get()));
    // Shows the size again from the store, not from the slider, so the text and the slider both
    // follow the value that was kept.
    ShowValues();
}

void TouchSettingsPanel::OpacityChanged() {
    TouchSettings::StickOpacity(PercentSlider::Read(opacitySlider.get()));
    ShowValues();
}

}  // namespace dw
