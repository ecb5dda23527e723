#pragma once

namespace dw {

class GameObject;

// Hands keyboard and gamepad focus to a panel when it opens, so Return or
// the pad's South button works at once without a Tab first.
class PanelFocus {
public:
    // Focuses the first usable button in the panel (itself or below); nothing without a UI system.
    static void FirstButton(const GameObject* panel);
};

}  // namespace dw
