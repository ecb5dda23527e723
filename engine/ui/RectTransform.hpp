#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/render/Rect.hpp"

namespace dw {

// The rectangle of a UI element inside its parent's rectangle (the canvas's
// for the top elements), in design pixels. anchorMin and anchorMax are
// fractions of the parent's rectangle; equal anchors pin the element to a
// point with size sizeDelta, different anchors stretch it with the parent
// (sizeDelta then adds to the anchored span). The pivot is the point of the
// element (fractions of its own size) placed at anchoredPosition from the
// anchors. The object's local scale scales the element and its children
// about the pivot; its local position adds to anchoredPosition.
class RectTransform : public Behaviour {
public:
    Vector2 anchorMin{0.5f, 0.5f};   // fractions of the parent's rectangle
    Vector2 anchorMax{0.5f, 0.5f};   // fractions of the parent's rectangle
    Vector2 pivot{0.5f, 0.5f};       // fractions of the element's own size
    Vector2 anchoredPosition;        // design pixels from the anchors to the pivot
    Vector2 sizeDelta{100, 100};     // design pixels added to the anchored span

    static void Reflect(TypeBuilder<RectTransform>& t);

    // The element's rectangle for this parent rectangle, before any scale.
    static Rect Layout(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                       Vector2 sizeDelta);
    Rect LayoutIn(const Rect& parent) const;

    // Where the element was on screen at the last layout pass (design pixels,
    // scale applied).
    const Rect& screenRect() const { return screenRect_; }

private:
    friend class UISystem;
    Rect screenRect_;
};

}  // namespace dw
