#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/TypeInfo.hpp"

namespace dw {

class CanvasGroup;
class Selectable;

// An on-screen control (a stick, a fire button) shown only while the player
// plays by touch: from a touch or a mouse drag on the play field until the
// next key or pad input. Hidden, it is transparent, lets pointers through
// (so a touch where it sits reaches the play field and brings it back) and
// its control is off, which lets go of whatever it held. It works through a
// CanvasGroup on its object, added when there is none.
class ShowForTouch : public Behaviour {
public:
    static void Reflect(TypeBuilder<ShowForTouch>&) {}

    void Awake() override;
    void Update() override;
    bool shown() const { return shown_; }

private:
    void Show(bool shown);

    Ref<CanvasGroup> group_;
    Ref<Selectable> control_;
    bool shown_ = true;
};

}  // namespace dw
