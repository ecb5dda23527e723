/*
 * Runs the onClick calls for a release inside the button or a submit; both go through Click, which
 * checks no state of its own.
 */
#include "engine/ui/Button.hpp"

namespace dw {

DW_COMPONENT(Button);

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Inherit<Selectable>().Field("onClick", &Button::onClick).Method("Click", &Button::Click);
}

std::string Button::CheckLoaded() const { return UICall::ProblemIn(onClick, "onClick"); }

void Button::Click() { UICall::InvokeAll(onClick); }

void Button::OnPointerUp(const PointerEvent& /*e*/, const Rect& /*rect*/, bool inside) {
    if (inside) Click();
}

void Button::OnSubmit() { Click(); }

}  // namespace dw
