/*
 * Answer picks the controls from the prompt on screen and the frame it was first seen, and Inject
 * sets all of them on each call, so none stays held from the call before.
 */
#include "tools/bot/PromptAnswerer.hpp"

#include "tools/bot/BotHands.hpp"
#include "ui/MenuManager.hpp"

namespace dw {

void PromptAnswerer::Inject(float horizontal, bool shoot, bool dash) {
    hands_.Steer(horizontal, 0);
    hands_.Hold("Shoot", shoot);
    hands_.Hold("Dash", dash);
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
    // First seen at frame 100 with readingFrames at 40, a prompt finds the controls released
    // through frame 139 and is answered from 140 on.
    if (shownAt_ < 0) shownAt_ = frame;
    if (frame - shownAt_ < readingFrames) {
        Inject(0, false, false);
        return true;
    }
    const bool shoot = prompt == menu->tutShoot.get();
    const bool dash = prompt == menu->tutDash.get();
    // A prompt that is neither of these two is answered by steering.
    Inject(shoot || dash ? 0.0f : 1.0f, shoot, dash);
    return true;
}

}  // namespace dw
