/*
 * Flips isOn on a release inside or on a submit, and keeps the check mark's active state equal to
 * it. SetIsOn runs the calls after the mark is updated, and a value already set runs none.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/core/GameObject.hpp"

namespace dw {

DW_COMPONENT(Toggle);

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    t.Inherit<Selectable>()
        .Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged);
}

std::string Toggle::CheckLoaded() const { return UICall::ProblemIn(onValueChanged, "onValueChanged"); }

// Brings the mark in line with the isOn that was loaded.
void Toggle::Start() { ShowValue(); }

void Toggle::ShowValue() {
    if (GameObject* mark = graphic.get(); mark && mark->activeSelf() != isOn) mark->SetActive(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    ShowValue();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    SetIsOnWithoutNotify(on);
    UICall::InvokeAll(onValueChanged);
}

void Toggle::OnPointerUp(const PointerEvent& /*e*/, const Rect& /*rect*/, bool inside) {
    // Acting on release lets a player slide off to cancel.
    if (inside && interactable) SetIsOn(!isOn);
}

void Toggle::OnSubmit() {
    if (interactable) SetIsOn(!isOn);
}

}  // namespace dw
