#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/input/PointerEvent.hpp"
#include "engine/render/Rect.hpp"
#include "engine/render/Sprite.hpp"

namespace dw {

class Image;

// A UI element that takes input: pointers (mouse and touch) and, when
// navigable, keyboard and gamepad focus. Its look follows its state on its
// target image: a tint per state and optionally a sprite per state.
class Selectable : public Behaviour {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    bool navigation = true;                          // keyboard and gamepad focus can land here; false: for pointers only
    Ref<Image> targetGraphic;                        // the image that shows the state; this object's when unset
    Color normalColor{1, 1, 1, 1};                   // tint at rest
    Color highlightedColor{0.9f, 0.95f, 1, 1};       // tint under the mouse or with focus
    Color pressedColor{0.7f, 0.75f, 0.8f, 1};        // tint while held down
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};     // tint while not interactable
    Sprite highlightedSprite;                        // replaces the image's sprite when set
    Sprite pressedSprite;
    Sprite disabledSprite;

    static void Reflect(TypeBuilder<Selectable>& t);

    void OnDisable() override;

    // Keyboard and gamepad focus can land here.
    virtual bool navigable() const { return navigation; }
    // An on-screen control for play (a stick, a fire button): using it is playing by touch.
    virtual bool playControl() const { return false; }
    // Whether a pointer at this screen point, inside the element's rectangle
    // `rect`, reaches it; one that does not falls through to what lies below.
    virtual bool Accepts(Vector2 /*point*/, const Rect& /*rect*/) const { return true; }

    // Called by the UI system; `rect` is the element's screen rectangle.
    virtual void OnPointerDown(const PointerEvent& /*e*/, const Rect& /*rect*/) {}
    virtual void OnPointerDrag(const PointerEvent& /*e*/, const Rect& /*rect*/) {}
    // inside: released over this element.
    virtual void OnPointerUp(const PointerEvent& /*e*/, const Rect& /*rect*/, bool /*inside*/) {}
    // Activation by keyboard (Return) or gamepad (South button) while focused.
    virtual void OnSubmit() {}
    // A direction while focused; true when used here (a slider's left and right).
    virtual bool OnMove(Vector2 /*direction*/) { return false; }

    State state() const;
    // The state's tint and sprite onto the target image; usable says whether
    // the groups above let this element take input.
    void ApplyLook(bool usable);

private:
    friend class UISystem;
    bool hovered_ = false;
    bool focused_ = false;
    int pressedBy_ = 0;  // pointers held down on it
    bool usable_ = true;
};

}  // namespace dw
