#pragma once
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"

namespace dw {

class InputSystem;

// An on-screen stick for touch or mouse: dragging from its centre moves the
// handle up to movementRange away and sets the virtual input's axes to the
// offset over the range (-1..1 each); letting go returns both to 0.
class OnScreenJoystick : public Selectable {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float movementRange = 80;          // design pixels of handle travel for a full deflection
    Ref<RectTransform> handle;         // the knob; its anchoredPosition follows the finger

    static void Reflect(TypeBuilder<OnScreenJoystick>& t);

    void OnEnable() override;
    void OnDisable() override;
    bool navigable() const override { return false; }
    bool playControl() const override { return true; }

    void OnPointerDown(const PointerEvent& e, const Rect& rect) override;
    void OnPointerDrag(const PointerEvent& e, const Rect& rect) override;
    void OnPointerUp(const PointerEvent& e, const Rect& rect, bool inside) override;

private:
    void Set(Vector2 offset);
    InputSystem* input_ = nullptr;
};

}  // namespace dw
