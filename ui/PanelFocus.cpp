/*
 * Walks the buttons in and below a panel in the order GetComponentsInChildren gives them and
 * focuses the first usable one; if none is, focus stays unchanged.
 */
#include "ui/PanelFocus.hpp"

#include <vector>

#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UISystem.hpp"

namespace dw {

void PanelFocus::FirstButton(const GameObject* panel) {
    if (!panel) return;
    UISystem* ui = panel->world().GetSystem<UISystem>();
    if (!ui) return;
    std::vector<Button*> buttons;
    panel->GetComponentsInChildren(buttons);
    for (Button* b : buttons) {
        if (b->isActiveAndEnabled() && b->interactable) {
            ui->SetFocus(b);
            return;
        }
    }
}

}  // namespace dw
