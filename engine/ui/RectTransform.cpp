/*
 * Computes an element's rectangle from its parent's, its anchors, pivot, position and size. Layout
 * is pure arithmetic on its arguments, and LayoutIn feeds it this element's fields.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace dw {

DW_COMPONENT(RectTransform);

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

// Stretched over a 200x100 parent at the origin with sizeDelta (-20, -20), a centred pivot and no
// offset, the size is 180x80 and the pivot lands at (100, 50), giving {10, 10, 180, 80}.
Rect RectTransform::Layout(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                           Vector2 anchoredPosition, Vector2 sizeDelta) {
    Vector2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vector2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    Vector2 size = (hi - lo) + sizeDelta;
    // With equal anchors the span is empty, so this is the anchor point whatever the pivot.
    Vector2 reference{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    Vector2 pivotAt = reference + anchoredPosition;
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::LayoutIn(const Rect& parent) const {
    Vector3 offset = transform().localPosition();
    return Layout(parent, anchorMin, anchorMax, pivot, anchoredPosition + Vector2{offset.x, offset.y}, sizeDelta);
}

}  // namespace dw
