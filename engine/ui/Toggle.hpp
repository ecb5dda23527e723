#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UICall.hpp"

namespace dw {

class GameObject;

// An on/off switch: a click, a tap, or Return / the pad's South button while
// it has focus flips it; its check mark shows while it is on.
class Toggle : public Selectable {
public:
    bool isOn = false;
    Ref<GameObject> graphic;              // the check mark, shown exactly while on
    std::vector<UICall> onValueChanged;   // run when a user (or SetIsOn) changes the value

    static void Reflect(TypeBuilder<Toggle>& t);
    std::string CheckLoaded() const override;

    void Start() override;
    // Sets the value and shows it; runs onValueChanged when it changed.
    void SetIsOn(bool on);
    // Sets the value and shows it without running onValueChanged (a panel showing stored settings).
    void SetIsOnWithoutNotify(bool on);

    void OnPointerUp(const PointerEvent& e, const Rect& rect, bool inside) override;
    void OnSubmit() override;

private:
    void ShowValue();
};

}  // namespace dw
