#pragma once
#include <string>

#include "engine/ui/Selectable.hpp"

namespace dw {

class InputSystem;

// An on-screen button for touch or mouse that holds a virtual input button
// ("Shoot", "Dash") down while pressed.
class OnScreenButton : public Selectable {
public:
    std::string buttonName = "Shoot";

    static void Reflect(TypeBuilder<OnScreenButton>& t);

    void OnEnable() override;
    void OnDisable() override;
    bool navigable() const override { return false; }
    bool playControl() const override { return true; }

    void OnPointerDown(const PointerEvent& e, const Rect& rect) override;
    void OnPointerUp(const PointerEvent& e, const Rect& rect, bool inside) override;

private:
    InputSystem* input_ = nullptr;
    int holding_ = 0;  // pointers pressing it
};

}  // namespace dw
