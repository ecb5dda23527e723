#pragma once
#include "engine/core/World.hpp"

namespace dw {

class Slider;
class Text;
class Toggle;

// The touch controls' own group of settings, a panel opened from the
// settings panel: left-handed layout, the stick floating or fixed, its size
// and its opacity. It shows the stored values when it opens and stores every
// change at once; a play behind it (paused) lays its controls out anew.
class TouchSettingsPanel : public Behaviour {
public:
    Ref<GameObject> panel;  // shown while open; carries the PanelBack
    Ref<Toggle> leftHandedToggle;
    Ref<Toggle> floatingToggle;
    Ref<Slider> sizeSlider;     // percent
    Ref<Text> sizeValue;
    Ref<Slider> opacitySlider;  // percent
    Ref<Text> opacityValue;

    static void Reflect(TypeBuilder<TouchSettingsPanel>& t);

    void Awake() override;

    // The settings panel's "Touch controls" button.
    void Open();
    // The widgets' onValueChanged.
    void LeftHandedChanged();
    void FloatingChanged();
    void SizeChanged();
    void OpacityChanged();

private:
    void ShowValues();
};

}  // namespace dw
