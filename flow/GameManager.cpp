#include "flow/GameManager.hpp"

#include "ads/AdsController.hpp"
#include "audio/SoundManager.hpp"
#include "engine/core/Calendar.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "flow/Finish.hpp"
#include "player/GhostRace.hpp"
#include "player/Player.hpp"
#include "session/Achievements.hpp"
#include "session/CharacterHolder.hpp"
#include "session/DailyChallenge.hpp"
#include "session/GlobalValue.hpp"
#include "session/Records.hpp"
#include "session/LevelManager.hpp"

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
    PlaySession::Current = &session;
    session.director = this;
    session.gameType = gameType;
    session.countsAsLevel = countsAsLevel;
    session.player = world().FindObjectOfType<Player>();
    SetNewSubmarine();
    if (gameType == GAMETYPE::CAMPAIGN) {
        session.levelManager = world().FindObjectOfType<LevelManager>();
        if (session.levelManager) session.levelManager->SpawnLevel();
        Finish* gate = world().FindObjectOfType<Finish>();
        if (gate) session.finish = &gate->transform();
        else Log::Error("NEED PLACE THE FINISH OBJECT INTO THE SCENE");
    }
    listeners.clear();
}

void GameManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (PlaySession::Current == &session) PlaySession::Current = nullptr;
}

void GameManager::SetNewSubmarine() {
    GameObject* chosen = CharacterHolder::Instance ? CharacterHolder::Instance->GetPickedCharacter() : nullptr;
    Player* placeholder = session.player.get();
    if (!chosen || !placeholder) return;
    float x = placeholder->transform().position().x;
    world().Destroy(&placeholder->gameObject());
    GameObject* copy = world().Instantiate(*chosen, Vector3{x, 0, 0}, 0);
    session.player = copy->GetComponent<Player>();
}

void GameManager::Start() {
    if (Camera* camera = Camera::main(world())) session.camera = &camera->transform();
    if (Player* player = session.player.get()) session.beginX = player->transform().position().x;
}

// The scroll follows the player's numbers of the frame before, in the step
// in which the player hands its velocity to its body; it stands with the
// player (gone, switched off, not playing).
void GameManager::FixedUpdate() {
    const Player* player = session.player.get();
    if (player && player->isActiveAndEnabled() && player->isPlaying) CameraMove();
}

void GameManager::LateUpdate() { Report(); }

int GameManager::Distance() const {
    const Player* player = session.player.get();
    return player ? session.DistanceAt(player->transform().position().x) : 0;
}

void GameManager::Broadcast(void (IListener::*operation)()) {
    // A listener removed from the scene since the play started is skipped.
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        if (IListener* l = listeners[i].get()) (l->*operation)();
    }
}

void GameManager::StartGame() {
    session.state = GameState::Playing;
    session.startTime = time().time();
    for (IListener* l : world().FindObjectsOfType<IListener>()) listeners.emplace_back(l);
    Broadcast(&IListener::IPlay);
}

void GameManager::Gamepause() {
    session.state = GameState::Pause;
    Broadcast(&IListener::IPause);
}

void GameManager::UnPause() {
    session.state = GameState::Playing;
    Broadcast(&IListener::IUnPause);
}

void GameManager::Victory() {
    if (session.state == GameState::Success || session.state == GameState::GameOver) return;
    if (AdsController::instance) AdsController::instance->ShowNormalAd();
    SoundManager::PlayVictory();
    session.state = GameState::Success;
    GlobalValue::AddCoins(session.coins);
    Broadcast(&IListener::ISuccess);
    if (countsAsLevel) {
        // The records compare with the stars stored before this win, so they hear of it first.
        const RecordNews news = Records::OfferWin(GlobalValue::levelPlaying, time().time() - session.startTime,
                                                  session.coins, session.stars);
        // The best time's run becomes the level's ghost; a slower win leaves the one before.
        if (GhostRace* race = world().FindObjectOfType<GhostRace>(); race && news.time) race->KeepAsBest();
        GlobalValue::MissionStarCollected(session.stars);
        GlobalValue::LevelStar(std::to_string(GlobalValue::levelPlaying), session.stars);
        GlobalValue::RaiseLevelPass(GlobalValue::levelPlaying);
        AchievementEvent won;
        won.levelWon = GlobalValue::levelPlaying;
        won.hitsTaken = session.hitsTaken;
        Achievements::Check(won);
    }
    Report();
}

void GameManager::GameOver() {
    if (AdsController::instance) AdsController::instance->ShowNormalAd();
    if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundFail);
    if (session.state == GameState::GameOver) return;
    session.state = GameState::GameOver;
    Broadcast(&IListener::IGameOver);
    if (gameType == GAMETYPE::ENDLESS) RecordEndlessRun();
    Report();
}

void GameManager::RecordEndlessRun() {
    Records::OfferEndless(EndlessRun{Distance(), session.coins, 1, CalendarDate::Today().ToString()});
    AchievementEvent run;
    run.endlessDistance = Distance();
    if (const auto day = CalendarDate::Parse(DailyChallenge::day)) run.dailyStreak = DailyChallenge::Finish(*day, Distance());
    Achievements::Check(run);
}

void GameManager::CameraMove() {
    const Player* player = session.player.get();
    Transform* camera = session.camera.get();
    if (!camera) return;
    Vector3 at = camera->position();
    // With no gate in a campaign scene there is nothing to stop at: keep scrolling.
    if (gameType == GAMETYPE::CAMPAIGN && session.finish && at.x > session.finish->position().x) return;
    at.x += player->moveConstantSpeed * time().deltaTime() + player->extraFollowX;
    camera->SetPosition(at);
}

void GameManager::Report() {
    RunReport& r = world().report;
    const GameState state = session.state;
    r.level = gameType == GAMETYPE::CAMPAIGN ? GlobalValue::levelPlaying : 0;
    r.coins = session.coins;
    r.stars = session.stars;
    r.distance = Distance();
    if (gameType == GAMETYPE::ENDLESS) r.daily = DailyChallenge::day;
    if (state == GameState::Success) r.outcome = "victory";
    if (state == GameState::GameOver) r.outcome = "gameover";
    r.ended = state == GameState::Success || state == GameState::GameOver;
}

}  // namespace dw
