#pragma once
#include "engine/core/World.hpp"

namespace dw {

class Slider;
class Text;
class Toggle;

// The settings panel's page of language and accessibility: the language,
// the text size, how the shoot button fires, the one-handed controls, high
// contrast, screen shake, no flashes and the sound cues' markers. It shows
// the stored values when it opens and stores and applies every change at
// once; its PanelBack closes it back to the settings.
class AccessPanel : public Behaviour {
public:
    Ref<Slider> languageSlider;  // 0..4, Strings::kLanguages in order
    Ref<Text> languageValue;     // the language's own name
    Ref<Slider> textSizeSlider;  // 0..2: 100, 125, 150 %
    Ref<Text> textSizeValue;
    Ref<Slider> shootingSlider;  // 0..2: press, hold, auto
    Ref<Text> shootingValue;
    Ref<Toggle> oneHandedToggle;
    Ref<Toggle> highContrastToggle;
    Ref<Toggle> screenShakeToggle;
    Ref<Toggle> noFlashesToggle;
    Ref<Toggle> soundCuesToggle;

    static void Reflect(TypeBuilder<AccessPanel>& t);

    void OnEnable() override;

    // The widgets' onValueChanged.
    void LanguageChanged();
    void TextSizeChanged();
    void ShootingChanged();
    void OneHandedChanged();
    void HighContrastChanged();
    void ScreenShakeChanged();
    void NoFlashesChanged();
    void SoundCuesChanged();

private:
    void ShowValues();
    void Applied();
    // Stores a toggle's state through the setting's setter, then applies.
    void Store(const Ref<Toggle>& toggle, void (*store)(bool));
};

}  // namespace dw
