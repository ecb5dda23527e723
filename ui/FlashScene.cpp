#include "ui/FlashScene.hpp"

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
    if (SceneManager* scenes = world().GetSystem<SceneManager>()) {
        StartCoroutine(LoadingDisplay::Load(*scenes, sceneLoad, slider, progressText));
    }
}

}  // namespace dw
