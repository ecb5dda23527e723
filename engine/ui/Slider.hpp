#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UICall.hpp"

namespace dw {

// A value between minValue and maxValue, shown left to right by a fill
// element (stretched from the left to the value) and a handle (placed at the
// value), both children laid out in the slider's rectangle. Dragging over it
// or Left/Right while it has focus changes the value.
class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;            // the value snaps to integers
    float keyStep = 0.1f;                 // fraction of the range per Left/Right press
    Ref<RectTransform> fillRect;          // its anchors are set from the value
    Ref<RectTransform> handleRect;        // its anchors are set from the value
    std::vector<UICall> onValueChanged;   // run when a user (or SetValue) changes the value

    static void Reflect(TypeBuilder<Slider>& t);
    std::string CheckLoaded() const override;

    // Clamps (and rounds, with wholeNumbers) and, when it changed, runs onValueChanged.
    void SetValue(float v);
    // The value as a fraction of the range, 0..1.
    float normalizedValue() const;
    // Moves the fill and the handle to the value.
    void UpdateVisuals();

    void OnPointerDown(const PointerEvent& e, const Rect& rect) override;
    void OnPointerDrag(const PointerEvent& e, const Rect& rect) override;
    // Left and Right step the value; at its end the press is left to move the focus.
    bool OnMove(Vector2 direction) override;

private:
    float Clamped(float v) const;
    void SetFromPointer(const PointerEvent& e, const Rect& rect);
};

}  // namespace dw
