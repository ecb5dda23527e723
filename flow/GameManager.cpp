#include "flow/GameManager.hpp"

#include "ads/AdsController.hpp"
#include "ui/GameMode.hpp"
#include "audio/SoundManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "session/CharacterHolder.hpp"
#include "session/Finish.hpp"
#include "session/GlobalValue.hpp"
#include "session/LevelManager.hpp"
#include "player/Player.hpp"

namespace dw {

DW_COMPONENT(GameManager);

void GameManager::Reflect(TypeBuilder<GameManager>& t) {
    t.Field("gameType", &GameManager::gameType, {"CAMPAIGN", "ENDLESS"})
        .Field("countsAsLevel", &GameManager::countsAsLevel)
        .Method("StartGame", &GameManager::StartGame)
        .Method("Gamepause", &GameManager::Gamepause)
        .Method("UnPause", &GameManager::UnPause);
}

void GameManager::Awake() {
    Instance = this;
    player_ = world().FindObjectOfType<dw::Player>();
    SetNewSubmarine();
    if (gameType == GAMETYPE::CAMPAIGN) {
        levelManager = world().FindObjectOfType<LevelManager>();
        if (levelManager) levelManager->SpawnLevel();
        FinishObj = world().FindObjectOfType<Finish>();
        if (!FinishObj) Log::Error("NEED PLACE THE FINISH OBJECT INTO THE SCENE");
    }
    listeners.clear();
}

void GameManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameManager::SetNewSubmarine() {
    GameObject* chosen = CharacterHolder::Instance ? CharacterHolder::Instance->GetPickedCharacter() : nullptr;
    if (!chosen || !player_) return;
    float x = player_->transform().position().x;
    world().Destroy(&player_->gameObject());
    GameObject* copy = world().Instantiate(*chosen, Vector3{x, 0, 0}, 0);
    player_ = copy->GetComponent<dw::Player>();
}

void GameManager::Start() {
    if (Camera* camera = Camera::main(world())) cameraMain = &camera->transform();
    if (player_) beginX = player_->transform().position().x;
}

void GameManager::LateUpdate() { Report(); }

int GameManager::Distance() const {
    if (!player_) return 0;
    return static_cast<int>(player_->transform().position().x - beginX);
}

void GameManager::Broadcast(void (IListener::*operation)()) {
    // A listener removed from the scene since the play started is skipped.
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        if (IListener* l = listeners[i].get()) (l->*operation)();
    }
}

void GameManager::StartGame() {
    state_ = GameState::Playing;
    for (IListener* l : world().FindObjectsOfType<IListener>()) listeners.emplace_back(l);
    Broadcast(&IListener::IPlay);
}

void GameManager::Gamepause() {
    state_ = GameState::Pause;
    Broadcast(&IListener::IPause);
}

void GameManager::UnPause() {
    state_ = GameState::Playing;
    Broadcast(&IListener::IUnPause);
}

void GameManager::Victory() {
    if (state_ == GameState::Success || state_ == GameState::GameOver) return;
    OfferNormalAd();
    if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundVictory);
    state_ = GameState::Success;
    GlobalValue::SavedCoins(GlobalValue::SavedCoins() + coinCollect);
    Broadcast(&IListener::ISuccess);
    if (countsAsLevel) {
        GlobalValue::MissionStarCollected(MissionStarCollected);
        GlobalValue::LevelStar(std::to_string(GlobalValue::levelPlaying), MissionStarCollected);
        if (GlobalValue::levelPlaying > GlobalValue::LevelPass()) GlobalValue::LevelPass(GlobalValue::levelPlaying);
    }
    Report();
    ShowInterstitial();
}

void GameManager::GameOver() {
    OfferNormalAd();
    if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundFail);
    if (state_ == GameState::GameOver) return;
    state_ = GameState::GameOver;
    Broadcast(&IListener::IGameOver);
    Report();
    ShowInterstitial();
}

void GameManager::OfferNormalAd() {
    if (GameMode::Instance) GameMode::Instance->ShowNormalAd();
}

// The settings object offers the interstitial a second after the end, once
// the outcome has sunk in; only without it is the ad asked for at once.
void GameManager::ShowInterstitial() {
    if (AdsController::instance && !GameMode::Instance) AdsController::instance->showInterstitial();
}

void GameManager::CameraMove() {
    if (!cameraMain || !player_) return;
    Vector3 at = cameraMain->position();
    // With no gate in a campaign scene there is nothing to stop at: keep scrolling.
    if (gameType == GAMETYPE::CAMPAIGN && FinishObj && at.x > FinishObj->transform().position().x) return;
    at.x += player_->moveConstantSpeed * time().deltaTime() + player_->extraFollowX;
    cameraMain->SetPosition(at);
}

void GameManager::Report() {
    RunReport& r = world().report;
    r.level = gameType == GAMETYPE::CAMPAIGN ? GlobalValue::levelPlaying : 0;
    r.coins = coinCollect;
    r.stars = MissionStarCollected;
    r.distance = Distance();
    if (state_ == GameState::Success) r.outcome = "victory";
    if (state_ == GameState::GameOver) r.outcome = "gameover";
    r.ended = state_ == GameState::Success || state_ == GameState::GameOver;
}

}  // namespace dw
