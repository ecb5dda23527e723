#include "ui/FlashScene.hpp"

#include "engine/core/ExitCode.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/SceneManager.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "ui/LoadingDisplay.hpp"

namespace dw {

DW_COMPONENT(FlashScene);

void FlashScene::Reflect(TypeBuilder<FlashScene>& t) {
    t.Field("sceneLoad", &FlashScene::sceneLoad)
        .Field("delay", &FlashScene::delay)
        .Field("LoadingObj", &FlashScene::LoadingObj)
        .Field("slider", &FlashScene::slider)
        .Field("progressText", &FlashScene::progressText);
}

void FlashScene::Start() { StartCoroutine(LoadCo()); }

Routine FlashScene::LoadCo() {
    if (LoadingObj) LoadingObj->SetActive(false);
    co_await WaitForSeconds{delay};
    if (LoadingObj) LoadingObj->SetActive(true);
    SceneManager* scenes = world().GetSystem<SceneManager>();
    if (!scenes) co_return;
    co_await WaitForRoutine{StartCoroutine(LoadingDisplay::Load(*scenes, sceneLoad, slider, progressText))};
    // Still here: the scene did not load (the manager said why). Without it there is no game to go on to,
    // and a loading bar that never fills would look like a hang.
    Log::Error("cannot start without the scene \"" + sceneLoad + "\"; quitting");
    world().Quit(ExitCode::kBrokenContent);
}

}  // namespace dw
