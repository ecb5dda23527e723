/*
 * Moves a group's alpha towards a target in a straight line over time. Fade records the start,
 * target and length, and Update advances them until the time is up. A positive fadeDuration_ is
 * the sole sign that a fade runs.
 */
#include "engine/ui/CanvasGroup.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace dw {

DW_COMPONENT(CanvasGroup);

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("fadeInRealTime", &CanvasGroup::fadeInRealTime)
        .Field("fadeDuration", &CanvasGroup::fadeDuration)
        .Method("FadeIn", &CanvasGroup::FadeIn)
        .Method("FadeOut", &CanvasGroup::FadeOut);
}

void CanvasGroup::Fade(float target, float duration) {
    target = std::clamp(target, 0.0f, 1.0f);
    // Ends a running fade before the early return, so that Update cannot move alpha away from the
    // target set there.
    fadeDuration_ = 0;
    if (duration <= 0 || alpha == target) {
        alpha = target;
        return;
    }
    fadeFrom_ = alpha;
    fadeTarget_ = target;
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
}

void CanvasGroup::Update() {
    if (fadeDuration_ <= 0) return;
    fadeElapsed_ += fadeInRealTime ? time().unscaledDeltaTime() : time().deltaTime();
    // A little slack so that a fade of n frames' worth of seconds ends on the n-th frame.
    if (fadeElapsed_ + 1e-5 >= fadeDuration_) {
        alpha = fadeTarget_;
        fadeDuration_ = 0;
        return;
    }
    // Computed from the start value, not the last frame's: from 1 to 0 over 0.5 s, 0.2 s in gives
    // 1 - 0.4 = 0.6.
    alpha = fadeFrom_ + (fadeTarget_ - fadeFrom_) * static_cast<float>(fadeElapsed_ / fadeDuration_);
}

}  // namespace dw
