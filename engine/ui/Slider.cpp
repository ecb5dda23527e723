/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle. Pointer
 * presses, drags and key steps all go through SetValue, which stores, redraws and notifies only on
 * a real change. The UI system also calls UpdateVisuals during layout, before it reaches the
 * children, so a value written straight to the field still shows.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

namespace dw {

DW_COMPONENT(Slider);

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Inherit<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("keyStep", &Slider::keyStep)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged);
}

std::string Slider::CheckLoaded() const {
    if (maxValue < minValue) return "maxValue is below minValue";
    return UICall::ProblemIn(onValueChanged, "onValueChanged");
}

float Slider::Clamped(float v) const {
    // std::clamp needs its bounds in order, so a reversed range is sorted first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Clamped(v);
    if (v == value) return;
    value = v;
    UpdateVisuals();
    UICall::InvokeAll(onValueChanged);
}

float Slider::normalizedValue() const {
    float range = maxValue - minValue;
    return range > 0 ? std::clamp((value - minValue) / range, 0.0f, 1.0f) : 0.0f;
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {n, 1};
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {n, 0};
        handle->anchorMax = {n, 1};
    }
}

void Slider::SetFromPointer(const PointerEvent& e, const Rect& rect) {
    if (rect.width <= 0) return;
    float n = std::clamp((e.position.x - rect.x) / rect.width, 0.0f, 1.0f);
    // With x 100, width 200 and a range of 0 to 10, a pointer at 150 gives n = 0.25 and 2.5, which
    // wholeNumbers rounds to 3.
    SetValue(minValue + n * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEvent& e, const Rect& rect) { SetFromPointer(e, rect); }

void Slider::OnPointerDrag(const PointerEvent& e, const Rect& rect) { SetFromPointer(e, rect); }

bool Slider::OnMove(Vector2 direction) {
    if (direction.x == 0) return false;
    // At its end the press is not the slider's: it moves the focus on, so a row of sliders never traps it.
    if (direction.x > 0 ? value >= maxValue : value <= minValue) return false;
    float step = (maxValue - minValue) * keyStep;
    // A range of 0 to 3 with keyStep 0.1 gives 0.3, which rounds to 0; the minimum of 1 keeps the
    // value moving.
    if (wholeNumbers) step = std::max(1.0f, std::round(step));
    SetValue(value + (direction.x > 0 ? step : -step));
    return true;
}

}  // namespace dw
