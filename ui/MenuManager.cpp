#include "ui/MenuManager.hpp"

#include "engine/ui/Text.hpp"
#include "flow/GameManager.hpp"
#include "flow/GlobalValue.hpp"

namespace dw {

DW_COMPONENT(MenuManager);

void MenuManager::Reflect(TypeBuilder<MenuManager>& t) {
    t.Field("StartUI", &MenuManager::StartUI).Field("UI", &MenuManager::UI).Field("levelTxt", &MenuManager::levelTxt);
}

void MenuManager::Awake() {
    Instance = this;
    for (const Ref<GameObject>& panel : {StartUI, UI}) {
        if (panel) panel->SetActive(false);
    }
}

void MenuManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MenuManager::Start() { StartCoroutine(StartCo()); }

Routine MenuManager::StartCo() {
    GameManager* game = GameManager::Instance;
    if (levelTxt) {
        if (game && game->gameType == GAMETYPE::ENDLESS) levelTxt->gameObject().SetActive(false);
        else levelTxt->text = "Level " + std::to_string(GlobalValue::levelPlaying);
    }
    if (StartUI) StartUI->SetActive(true);
    co_await WaitForSeconds{1};
    if (StartUI) StartUI->SetActive(false);
    if (UI) UI->SetActive(true);
    if (GameManager::Instance) GameManager::Instance->StartGame();
}

}  // namespace dw
