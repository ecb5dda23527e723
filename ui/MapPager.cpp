/*
 * Everything here follows from one number, the target x in newPosX: which end of the map is
 * reached, how both arrows look and where the strip stands. A turn has to change the target first,
 * then limit it with ClampTarget, then apply it with SetMapPosition, which writes the value as it
 * is. LateUpdate reads the target each frame, so the arrows need no call of their own.
 */
#include "ui/MapPager.hpp"

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/UISystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "session/GlobalValue.hpp"

namespace dw {

void MapPager::Reflect(TypeBuilder<MapPager>& t) {
    t.Field("BlockLevel", &MapPager::BlockLevel)
        .Field("howManyBlocks", &MapPager::howManyBlocks)
        .Field("step", &MapPager::step)
        .Field("music", &MapPager::music)
        .Field("preArrow", &MapPager::preArrow)
        .Field("nextArrow", &MapPager::nextArrow)
        .Field("deadArrowAlpha", &MapPager::deadArrowAlpha)
        .Method("SetMapPosition", &MapPager::SetMapPosition)
        .Method("UnlockAllLevels", &MapPager::UnlockAllLevels);
}

void MapPager::OnEnable() {
    SoundManager::PlayMusic(music);
    Log::Warning("ON ENALBE");
}

void MapPager::OnDisable() {
    // The menu may be unloading, its sound manager with it.
    if (SoundManager::Instance) SoundManager::PlayMusic(SoundManager::Instance->musicsGame);
}

void MapPager::LateUpdate() {
    ShowArrow(preArrow.get(), CanGoBack(), nextArrow.get());
    ShowArrow(nextArrow.get(), CanGoOn(), preArrow.get());
}

void MapPager::ShowArrow(CanvasGroup* arrow, bool usable, CanvasGroup* other) {
    // An arrow already in the right state is left alone, so its alpha and the focus are touched
    // only when the state changes.
    if (!arrow || arrow->interactable == usable) return;
    arrow->interactable = usable;
    arrow->alpha = usable ? 1 : deadArrowAlpha;
    // A keyboard or pad player who turned to the last page stays on the arrows rather than losing the focus.
    UISystem* ui = world().GetSystem<UISystem>();
    if (usable || !ui || !ui->focused() || &ui->focused()->gameObject() != &arrow->gameObject() || !other) return;
    // The focus moves only to an arrow that can itself be pressed; on a map with a single page it
    // stays where it is.
    if (auto* button = other->GetComponent<Button>(); button && other->interactable) ui->SetFocus(button);
}

// Pages run to the left: 3 pages of 720 give -1440. The max keeps zero pages at 0 rather than
// +720, which would put the lower bound in ClampTarget above the upper one.
float MapPager::LastPageX() const { return -step * static_cast<float>(std::max(0, howManyBlocks - 1)); }

bool MapPager::AtLastPage() const { return std::fabs(newPosX - LastPageX()) < 0.5f; }

bool MapPager::AtFirstPage() const { return std::fabs(newPosX) < 0.5f; }

void MapPager::ClampTarget() { newPosX = std::clamp(newPosX, LastPageX(), 0.0f); }

void MapPager::SetMapPosition() {
    if (RectTransform* strip = BlockLevel.get()) strip->anchoredPosition.x = newPosX;
}

void MapPager::UnlockAllLevels() {
    GlobalValue::LevelPass(GlobalValue::LevelPass() + 1000);
    if (SceneManager* scenes = world().GetSystem<SceneManager>()) scenes->LoadScene(scenes->activeSceneIndex());
    SoundManager::Click();
}

}  // namespace dw
