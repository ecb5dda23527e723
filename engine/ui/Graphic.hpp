#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/render/Rect.hpp"

namespace dw {

class RenderSystem;

// Something a UI element shows in its rectangle (an image, a text label).
class Graphic : public Behaviour {
public:
    Color color;                // tint; alpha fades it
    bool raycastTarget = true;  // pointers that land on it stop here (and reach a button it belongs to)

    static void Reflect(TypeBuilder<Graphic>& t);

    // Draws into the element's screen rectangle at this group opacity.
    virtual void Draw(RenderSystem& render, const Rect& screen, float opacity) = 0;
};

}  // namespace dw
