#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/TypeInfo.hpp"

namespace dw {

// Opacity and input for a UI element and everything under it. Opacities
// multiply down the tree; a group at opacity 0 takes no input at all.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1;               // opacity, 0..1
    bool interactable = true;      // false: buttons and sliders below show as disabled and do nothing
    bool blocksRaycasts = true;    // false: pointers pass through to what lies beneath
    bool fadeInRealTime = true;    // fades go on while the game is paused (time scale 0)
    float fadeDuration = 0.3f;     // seconds, for FadeIn and FadeOut

    static void Reflect(TypeBuilder<CanvasGroup>& t);

    void Update() override;

    // Moves alpha from its current value to target over duration seconds, at
    // an even rate; 0 seconds sets it at once. A new fade replaces a running one.
    void Fade(float target, float duration);
    bool fading() const { return fadeDuration_ > 0; }
    // Fade(1, fadeDuration) and Fade(0, fadeDuration), for buttons in scene data.
    void FadeIn() { Fade(1, fadeDuration); }
    void FadeOut() { Fade(0, fadeDuration); }

private:
    float fadeFrom_ = 1;
    float fadeTarget_ = 1;
    float fadeDuration_ = 0;  // seconds; 0 when no fade runs
    double fadeElapsed_ = 0;  // seconds
};

}  // namespace dw
