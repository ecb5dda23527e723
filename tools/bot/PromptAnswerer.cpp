/*
 * Holds the controls while a prompt is shown and injects one neutral frame after it closes. Answer
 * needs a rising frame number, since the reading pause is measured from the frame the prompt was
 * first seen.
 */
#include "tools/bot/PromptAnswerer.hpp"

#include "engine/input/InputSystem.hpp"
#include "ui/MenuManager.hpp"

namespace dw {

void PromptAnswerer::Inject(float horizontal, bool shoot, bool dash) {
    input_.InjectAxis("Horizontal", horizontal);
    input_.InjectAxis("Vertical", 0);
    input_.InjectButton("Shoot", shoot);
    input_.InjectButton("Dash", dash);
}

bool PromptAnswerer::Answer(std::int64_t frame) {
    const MenuManager* menu = MenuManager::Instance;
    const GameObject* prompt = menu ? menu->shownPrompt() : nullptr;
    if (!prompt) {
        if (shownAt_ < 0) return false;
        shownAt_ = -1;
        Inject(0, false, false);
        return true;
    }
    if (shownAt_ < 0) shownAt_ = frame;
    if (frame - shownAt_ < readingFrames) {
        Inject(0, false, false);
        return true;
    }
    // A prompt that is neither of these two is answered by steering right.
    const bool shoot = prompt == menu->tutShoot.get();
    const bool dash = prompt == menu->tutDash.get();
    Inject(shoot || dash ? 0.0f : 1.0f, shoot, dash);
    return true;
}

}  // namespace dw
