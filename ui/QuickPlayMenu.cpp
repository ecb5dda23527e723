/*
 * Starts play from the main menu: works out the campaign level from the stored progress, records
 * it in GlobalValue and asks the SceneManager for the scene.
 */
#include "ui/QuickPlayMenu.hpp"

#include <algorithm>

#include "audio/SoundManager.hpp"
#include "engine/data/SceneManager.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UISystem.hpp"
#include "flow/GlobalValue.hpp"

namespace dw {

DW_COMPONENT(QuickPlayMenu);

void QuickPlayMenu::Reflect(TypeBuilder<QuickPlayMenu>& t) {
    t.Field("levelCount", &QuickPlayMenu::levelCount)
        .Field("firstFocus", &QuickPlayMenu::firstFocus)
        .Method("PlayCampaign", &QuickPlayMenu::PlayCampaign)
        .Method("PlayTutorial", &QuickPlayMenu::PlayTutorial);
}

void QuickPlayMenu::Start() {
    if (UISystem* ui = world().GetSystem<UISystem>(); ui && firstFocus) ui->SetFocus(firstFocus.get());
}

// With 50 levels, 7 passed gives 8, and 50 passed gives 50 again. The inner max keeps the upper
// bound at 1 or more, as std::clamp needs bounds in order.
int QuickPlayMenu::NextLevel() const { return std::clamp(GlobalValue::LevelPass() + 1, 1, std::max(1, levelCount)); }

void QuickPlayMenu::PlayCampaign() {
    SoundManager::Click();
    // Set before the load is requested, so the level is already chosen when the scene comes up.
    GlobalValue::levelPlaying = NextLevel();
    if (SceneManager* scenes = world().GetSystem<SceneManager>()) scenes->LoadScene("Playing Campaign");
}

void QuickPlayMenu::PlayTutorial() {
    SoundManager::Click();
    if (SceneManager* scenes = world().GetSystem<SceneManager>()) scenes->LoadScene("Tutorial");
}

}  // namespace dw
