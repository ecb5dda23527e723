#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"

namespace dw {

class InputSystem;

// An on-screen stick for touch or mouse. One finger owns it from the press
// until it lifts; other fingers that land on it are ignored. Dragging moves
// the handle up to movementRange from the ring's centre and sets the
// virtual input's axes to the offset over the range (-1..1 each); letting
// go returns both to 0. A finger may wander past the ring and still steer:
// a fixed stick clamps the handle to the ring's edge, a floating one drags
// the ring along.
//
// The object's rectangle is the zone where a press may start. A fixed stick
// takes only presses on its ring; a floating one takes any press in the
// zone and puts its ring there, then back home when the finger lifts.
// Without a ring the object's own rectangle is the ring.
class OnScreenJoystick : public Selectable {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float movementRange = 80;          // design pixels of handle travel for a full deflection
    Ref<RectTransform> handle;         // the knob; its anchoredPosition follows the finger
    Ref<RectTransform> ring;           // the base the knob moves over, inside this object's rectangle
    bool floating = false;             // the ring goes where the finger lands and follows it

    static void Reflect(TypeBuilder<OnScreenJoystick>& t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool navigable() const override { return false; }
    bool playControl() const override { return true; }
    bool Accepts(Vector2 point, const Rect& rect) const override;

    void OnPointerDown(const PointerEvent& e, const Rect& rect) override;
    void OnPointerDrag(const PointerEvent& e, const Rect& rect) override;
    void OnPointerUp(const PointerEvent& e, const Rect& rect, bool inside) override;

    // The ring, the knob and the handle's travel at this multiple of their size in the data.
    void SetSize(float factor);
    // Whether a finger (or the mouse) is steering with it.
    bool held() const { return owner_ != kNobody; }

private:
    static constexpr std::int64_t kNobody = INT64_MIN;

    Rect RingIn(const Rect& rect) const;
    void MoveRing(Vector2 by);
    void Steer(Vector2 finger, const Rect& rect);
    void Set(Vector2 offset);
    void GoHome();

    InputSystem* input_ = nullptr;
    std::int64_t owner_ = kNobody;
    Vector2 ringHome_;       // the ring's anchoredPosition before a floating stick moved it
    bool ringAway_ = false;  // moved from there
    Vector2 ringSize_;       // its sizeDelta in the data
    Vector2 knobSize_;
    float range_ = 80;  // movementRange in the data
};

}  // namespace dw
