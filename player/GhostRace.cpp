/*
 * Samples the submarine's position into `run_` on fixed steps, and each frame places a picture at
 * the matching moment of the loaded track `best_`. Start settles which level or day is played and
 * creates the picture only when a usable track was read. IPlay then empties `run_`, starts
 * recording and shows the picture. KeepAsBest writes `run_` to disk but leaves `best_` alone, so
 * the ghost being raced does not change within a play.
 */
#include "player/GhostRace.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "player/Player.hpp"
#include "session/DailyChallenge.hpp"
#include "session/GameSettings.hpp"
#include "session/GlobalValue.hpp"
#include "session/PlaySession.hpp"

namespace dw {

DW_COMPONENT(GhostRace);

namespace {

const Player* PlayerOfThePlay() {
    const PlaySession* play = PlaySession::Current;
    return play ? play->player.get() : nullptr;
}

}  // namespace

void GhostRace::Start() {
    const PlaySession* play = PlaySession::Current;
    const bool endless = play && play->gameType == GAMETYPE::ENDLESS;
    level_ = endless ? 0 : GlobalValue::levelPlaying;
    if (endless) daily_ = DailyChallenge::day;
    if (GameSettings::Ghosts()) LoadBest();
    if (best_) MakeGhost();
}

// Every early return leaves `best_` empty, and Start then makes no ghost. Recording does not
// depend on it.
void GhostRace::LoadBest() {
    const std::filesystem::path folder = GhostTrack::Folder();
    if (folder.empty()) return;
    const std::filesystem::path file = GhostTrack::FileFor(folder, level_, daily_);
    const std::string run = GhostTrack::RunOf(level_, daily_);
    std::error_code error;
    // The error_code overload does not throw; a failed lookup returns false and counts as no ghost
    // yet.
    if (!std::filesystem::exists(file, error)) {
        Log::Info("no ghost of " + run + " yet (" + file.string() + ")");
        return;
    }
    std::string problem;
    best_ = GhostTrack::Load(file, problem);
    if (!best_) {
        Log::Warning("the ghost " + file.string() + " is skipped: " + problem);
        return;
    }
    // The track carries its own level and day, so a level 3 file stored under level 5's name is
    // dropped here. Without the reset, Start would race it.
    if (best_->level != level_ || best_->daily != daily_) {
        Log::Warning("the ghost " + file.string() + " is skipped: it is a run of " + GhostTrack::RunOf(best_->level, best_->daily));
        best_.reset();
        return;
    }
    Log::Info("racing the ghost of " + run + " from " + file.string());
}

void GhostRace::MakeGhost() {
    GameObject* object = world().CreateObject("Ghost");
    ghost_ = object->AddComponent<SpriteRenderer>();
    object->SetActive(false);
}

void GhostRace::ShowGhost(bool shown) {
    if (SpriteRenderer* ghost = ghost_.get()) ghost->gameObject().SetActive(shown);
}

const SpriteRenderer* GhostRace::ghost() const {
    const SpriteRenderer* ghost = ghost_.get();
    return ghost && ghost->gameObject().activeSelf() ? ghost : nullptr;
}

void GhostRace::IPlay() {
    run_.level = level_;
    run_.daily = daily_;
    run_.step = time().fixedDeltaTime;
    run_.points.clear();
    // Reserving the cap up front keeps push_back from reallocating in the middle of a play.
    run_.points.reserve(GhostTrack::kMaxPoints);
    recording_ = true;
    ShowGhost(true);
}

void GhostRace::FixedUpdate() {
    const PlaySession* play = PlaySession::Current;
    const Player* player = PlayerOfThePlay();
    // The moments after a loss count too: a continue may take the run on from there.
    const bool going = play && (play->Playing() || play->state == GameState::GameOver);
    if (!recording_ || !going || !player) return;
    // At the cap the track stops growing, but the points already taken can still be kept.
    if (run_.points.size() == GhostTrack::kMaxPoints) return;
    const Vector3 at = player->transform().position();
    run_.points.push_back({at.x, at.y});
}

void GhostRace::LateUpdate() {
    SpriteRenderer* ghost = ghost_.get();
    const Player* player = PlayerOfThePlay();
    // A non-null player also proves that PlaySession::Current is set, which the next line relies
    // on.
    if (!ghost || !best_ || !player || !ghost->gameObject().activeSelf()) return;
    // Time counts from the start of the play: with startTime 12 and the clock at 15.5, the ghost
    // stands where the best run was at 3.5 s.
    const double seconds = time().time() - PlaySession::Current->startTime;
    if (seconds > best_->Duration()) {
        // The best run is through the gate already.
        ShowGhost(false);
        return;
    }
    const Vector2 at = best_->At(seconds);
    ghost->transform().SetPosition({at.x, at.y, 0});
    // Scale, sprite and flip come from the live submarine, since a track holds positions only.
    ghost->transform().SetLocalScale(player->transform().localScale());
    if (const SpriteRenderer* picture = player->playerImage.get()) {
        ghost->sprite = picture->sprite;
        ghost->flipX = picture->flipX;
        ghost->sortingLayer = picture->sortingLayer;
        ghost->sortingOrder = picture->sortingOrder - 1;
    }
    ghost->color = Color{0.7f, 0.9f, 1.0f, opacity};
}

// Makes no comparison with the old track; the caller decides that this run is the better one.
void GhostRace::KeepAsBest() {
    const std::filesystem::path folder = GhostTrack::Folder();
    if (!recording_ || folder.empty() || run_.points.empty()) return;
    const std::filesystem::path file = GhostTrack::FileFor(folder, level_, daily_);
    std::string problem;
    if (run_.Save(file, problem)) Log::Info("the ghost of " + GhostTrack::RunOf(level_, daily_) + " is now " + file.string());
    else Log::Warning("the ghost " + file.string() + " was not kept: " + problem);
}

}  // namespace dw
