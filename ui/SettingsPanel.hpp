#pragma once
#include "engine/core/World.hpp"

namespace dw {

class Slider;
class Text;
class Toggle;

// The settings panel (from the main menu and the pause panel): music and
// effects volume, full screen, the assists (game speed, invincibility),
// reduced flashing, the ghost race and ads off. It shows the stored values when it opens and stores
// and applies every change at once. Its PanelBack closes it; the key
// rebinding rows (KeyBindingRow) sit inside it.
class SettingsPanel : public Behaviour {
public:
    Ref<Slider> musicSlider;     // 0..100
    Ref<Text> musicValue;
    Ref<Slider> effectsSlider;   // 0..100
    Ref<Text> effectsValue;
    Ref<Toggle> fullScreenToggle;
    Ref<Slider> speedSlider;     // 50..100
    Ref<Text> speedValue;
    Ref<Toggle> invincibleToggle;
    Ref<Toggle> reducedFlashingToggle;
    Ref<Toggle> ghostsToggle;
    Ref<Toggle> adsOffToggle;
    Ref<Toggle> adsFailToggle;   // a developer's switch: every ad load fails
    Ref<GameObject> accessPanel; // language and accessibility (AccessPanel), opened over this one

    static void Reflect(TypeBuilder<SettingsPanel>& t);

    void OnEnable() override;
    void Update() override;

    // The widgets' onValueChanged.
    void MusicChanged();
    void EffectsChanged();
    void FullScreenChanged();
    void SpeedChanged();
    void InvincibleChanged();
    void FlashingChanged();
    void GhostsChanged();
    void AdsOffChanged();
    void AdsFailChanged();
    // The button that opens the language and accessibility page.
    void OpenAccess();

private:
    void ShowValues();
    void Applied();
};

}  // namespace dw
