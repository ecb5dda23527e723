/*
 * Runs one play from scene load to its end. Awake publishes the session, swaps in the picked
 * submarine and spawns the level; StartGame then gathers the listeners, and later state changes
 * are stored in session.state before being broadcast to them. FixedUpdate scrolls the camera and
 * notes positions, which Continue uses to bring the player back. Victory and GameOver settle
 * coins, records and achievements, and Report copies the session into the world's report every
 * frame.
 */
#include "flow/GameManager.hpp"

#include <algorithm>

#include "ads/AdsController.hpp"
#include "audio/SoundManager.hpp"
#include "engine/core/Calendar.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "flow/Finish.hpp"
#include "flow/SafePlace.hpp"
#include "player/GhostRace.hpp"
#include "player/Player.hpp"
#include "session/Achievements.hpp"
#include "session/CharacterHolder.hpp"
#include "session/DailyChallenge.hpp"
#include "session/GemShop.hpp"
#include "session/GlobalValue.hpp"
#include "session/Records.hpp"
#include "session/LevelManager.hpp"

namespace dw {

DW_COMPONENT(GameManager);

void GameManager::Reflect(TypeBuilder<GameManager>& t) {
    t.Field("gameType", &GameManager::gameType, {"CAMPAIGN", "ENDLESS"})
        .Field("countsAsLevel", &GameManager::countsAsLevel)
        .Field("continueGraceSeconds", &GameManager::continueGraceSeconds)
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
    // Needs session.player from the line above: the scene's submarine is the placeholder that
    // gives the new one its place.
    SetNewSubmarine();
    if (gameType == GAMETYPE::CAMPAIGN) {
        session.levelManager = world().FindObjectOfType<LevelManager>();
        if (session.levelManager) session.levelManager->SpawnLevel();
        // Searched for only after SpawnLevel, so that a gate laid by the level itself is found
        // too.
        Finish* gate = world().FindObjectOfType<Finish>();
        if (gate) session.finish = &gate->transform();
        else Log::Error("NEED PLACE THE FINISH OBJECT INTO THE SCENE");
    }
    listeners.clear();
}

void GameManager::OnDestroy() {
    // Cleared only while they still point here: a manager that has already taken over keeps its
    // place.
    if (Instance == this) Instance = nullptr;
    if (PlaySession::Current == &session) PlaySession::Current = nullptr;
}

// Puts a copy of the picked character where the scene's player stands, keeping only its x; y and z
// become 0. Without a pick or a placeholder the scene's own player stays.
void GameManager::SetNewSubmarine() {
    GameObject* chosen = CharacterHolder::Instance ? CharacterHolder::Instance->GetPickedCharacter() : nullptr;
    Player* placeholder = session.player.get();
    if (!chosen || !placeholder) return;
    float x = placeholder->transform().position().x;
    world().Destroy(&placeholder->gameObject());
    GameObject* copy = world().Instantiate(*chosen, Vector3{x, 0, 0}, 0);
    session.player = copy->GetComponent<Player>();
    // The paint bought in the shipyard: a tint of its own, which the blink and the animations leave alone.
    if (SpriteRenderer* hull = session.player ? session.player->playerImage.get() : nullptr)
        hull->paint = GemShop::TintOf(CharacterHolder::TemplateNameOf(*chosen));
}

// Runs after Awake's swap, so beginX is the start of the submarine that really plays.
void GameManager::Start() {
    if (Camera* camera = Camera::main(world())) session.camera = &camera->transform();
    if (Player* player = session.player.get()) session.beginX = player->transform().position().x;
}

// The scroll follows the player's numbers of the frame before, in the step
// in which the player hands its velocity to its body; it stands with the
// player (gone, switched off, not playing).
void GameManager::FixedUpdate() {
    const Player* player = session.player.get();
    if (player && player->isActiveAndEnabled() && player->isPlaying) {
        CameraMove();
        NoteWhereItWas();
    }
}

// Keeps two positions taken 25 steps apart. Slot 0 is 0 to 24 steps old and slot 1 is 25 to 49, so
// slot 1 always lies some way back, however soon after a note the run ends.
void GameManager::NoteWhereItWas() {
    constexpr int kStepsBetweenNotes = 25;
    if (--stepsToNote_ > 0) return;
    stepsToNote_ = kStepsBetweenNotes;
    whereItWas_[1] = whereItWas_[0];
    whereItWas_[0] = Vector2(session.player->transform().position());
}

// The choice is taken up here, at the same point of the frame live and in a replay.
void GameManager::LateUpdate() {
    // The offer is tested first, so a choice is taken from the input only while a continue is on
    // offer.
    if (session.ContinueOffered() && Input::TakeChoice(PlaySession::kContinueChoice)) Continue();
    Report();
}

void GameManager::Continue() {
    Player* player = session.player.get();
    // The payment stands last in the condition: gems are asked for only once there is a player to
    // revive and an offer to take up.
    if (!player || !session.ContinueOffered() || !GlobalValue::SpendGems(GemShop::ContinuePrice())) return;
    ++session.continues;
    // Half a second to a second before the end it was still clear of what ended it.
    const Vector3 at = SafePlace::Find(world(), *player, whereItWas_[1]);
    // The player is back and the state is Playing before the broadcast, so listeners to IOnRespawn
    // find the run already going.
    player->Revive(at, continueGraceSeconds);
    session.state = GameState::Playing;
    Log::Info("continue for " + std::to_string(GemShop::ContinuePrice()) + " gems: back at (" + std::to_string(at.x) +
              ", " + std::to_string(at.y) + ")");
    Broadcast(&IListener::IOnRespawn);
}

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

// Meant to run once per scene: it appends to listeners, which Awake emptied, so a second call
// would enter each listener twice and every broadcast would reach it twice.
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
    // A run that has already ended cannot be won, which also keeps its coins from being paid out
    // twice.
    if (session.state == GameState::Success || session.state == GameState::GameOver) return;
    if (AdsController::instance) AdsController::instance->ShowNormalAd();
    SoundManager::PlayVictory();
    session.state = GameState::Success;
    GlobalValue::AddCoins(session.coins);
    Broadcast(&IListener::ISuccess);
    // Other plays end with the coins and the broadcast alone; no record, star, level pass or
    // achievement comes from them.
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
    // Reports at once, so the outcome is there without waiting for the next LateUpdate.
    Report();
}

void GameManager::GameOver() {
    if (AdsController::instance) AdsController::instance->ShowNormalAd();
    if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundFail);
    if (session.state == GameState::GameOver) return;
    session.state = GameState::GameOver;
    Broadcast(&IListener::IGameOver);
    // After a Continue the state is Playing again, so one run can come through here more than
    // once.
    if (gameType == GAMETYPE::ENDLESS) RecordEndlessRun();
    Report();
}

void GameManager::RecordEndlessRun() {
    const std::optional<CalendarDate> day = CalendarDate::Parse(DailyChallenge::day);
    // A day that parses makes this a daily run, measured against that day's best; otherwise the
    // overall best distance counts. It is read before this run is offered to the records below.
    const int best = day ? DailyChallenge::Best(DailyChallenge::day) : GlobalValue::BestDistance();
    // Strictly greater: a run that only equals the best leaves the existing ghost in place.
    if (GhostRace* race = world().FindObjectOfType<GhostRace>(); race && Distance() > best) race->KeepAsBest();
    // Withdraws the entry from before a Continue. A run that ended at 300, went on and ended at
    // 450 is offered first as 300, then again as 450 with the 300 taken back.
    if (lastEnd_) Records::WithdrawEndless(*lastEnd_);
    // The report's sea is 0 when no EndlessSeas has set it; such a run counts as sea 1.
    lastEnd_ = EndlessRun{Distance(), session.coins, std::max(1, world().report.sea), CalendarDate::Today().ToString()};
    Records::OfferEndless(*lastEnd_);
    AchievementEvent run;
    run.endlessDistance = Distance();
    if (day) run.dailyStreak = DailyChallenge::Finish(*day, Distance());
    Achievements::Check(run);
}

void GameManager::CameraMove() {
    const Player* player = session.player.get();
    Transform* camera = session.camera.get();
    if (!camera) return;
    Vector3 at = camera->position();
    // With no gate in a campaign scene there is nothing to stop at: keep scrolling.
    if (gameType == GAMETYPE::CAMPAIGN && session.finish && at.x > session.finish->position().x) return;
    // moveConstantSpeed is units per second, so 5 over a 0.02 s step moves 0.1; extraFollowX is
    // added whole, as a distance for this step.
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
    // Worked out afresh each time, so it falls back to false when a Continue resumes the run.
    r.ended = state == GameState::Success || state == GameState::GameOver;
    r.continues = session.continues;
}

}  // namespace dw
