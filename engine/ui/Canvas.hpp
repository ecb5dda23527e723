#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/render/Rect.hpp"

namespace dw {

class UISystem;

// The root of a UI tree, drawn over the scene across the whole game view
// (kDesignWidth x kDesignHeight design pixels, scaled with the window). Its
// children's rectangles are laid out in it and drawn in sibling order, later
// siblings on top; canvases with a higher sortingOrder draw over lower ones.
class Canvas : public Behaviour {
public:
    int sortingOrder = 0;  // draw order among canvases

    static void Reflect(TypeBuilder<Canvas>& t);

    void OnEnable() override;
    void OnDisable() override;

    // The canvas's rectangle: all of the game view.
    static Rect rect();

private:
    UISystem* ui_ = nullptr;
};

}  // namespace dw
