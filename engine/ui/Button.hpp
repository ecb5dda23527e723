#pragma once
#include <string>
#include <vector>

#include "engine/ui/Selectable.hpp"
#include "engine/ui/UICall.hpp"

namespace dw {

// A push button: a press and release over it (mouse or finger), or Return /
// the gamepad's South button while it has focus, runs its onClick calls.
// A button that is not interactable, or under a group that is not, does nothing.
class Button : public Selectable {
public:
    std::vector<UICall> onClick;

    static void Reflect(TypeBuilder<Button>& t);
    std::string CheckLoaded() const override;

    // Runs the onClick calls (as a click would, but whatever the state).
    void Click();

    void OnPointerUp(const PointerEvent& e, const Rect& rect, bool inside) override;
    void OnSubmit() override;
};

}  // namespace dw
