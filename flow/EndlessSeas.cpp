/*
 * Each frame Update first advances a running fade, then compares the sea at the player's x, and
 * the one preloadUnits further on, with current_. Prepare builds the next backdrop at alpha 0,
 * Cross makes that sea current and starts the fade, and Fade blends both backdrops, swaps the
 * music halfway and finally moves incoming_ into backdrop. While fade_ is below 1 a change is
 * under way and no other may begin.
 */
#include "flow/EndlessSeas.hpp"

#include <algorithm>

#include "audio/SoundManager.hpp"
#include "engine/ui/Text.hpp"
#include "engine/data/Strings.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "flow/PlatformManager.hpp"
#include "player/Player.hpp"
#include "session/GlobalValue.hpp"
#include "session/PlaySession.hpp"

namespace dw {

DW_COMPONENT(EndlessSeas);

void EndlessSeas::Sea::Reflect(RecordBuilder<Sea>& r) {
    r.Field("nameKey", &Sea::nameKey)
        .Field("backdrop", &Sea::backdrop)
        .Field("music", &Sea::music)
        .Field("musicVolume", &Sea::musicVolume);
}

void EndlessSeas::Reflect(TypeBuilder<EndlessSeas>& t) {
    t.Field("track", &EndlessSeas::track)
        .Field("backdrop", &EndlessSeas::backdrop)
        .Field("seas", &EndlessSeas::seas)
        .Field("seaLabel", &EndlessSeas::seaLabel)
        .Field("fadeSeconds", &EndlessSeas::fadeSeconds)
        .Field("preloadUnits", &EndlessSeas::preloadUnits);
}

std::string EndlessSeas::CheckLoaded() const {
    if (!track) return "track: no PlatformManager lays the seas";
    if (track->groupLength <= 0) return "track: its groupLength must say how long each sea lasts";
    // SeaAt's group number is used directly as an index into seas, so the two lists must be
    // equally long.
    if (track->Levels.size() != seas.size()) {
        return "seas: " + std::to_string(seas.size()) + " seas for the track's " + std::to_string(track->Levels.size()) +
               " groups of segments";
    }
    for (std::size_t i = 0; i < seas.size(); ++i) {
        if (!seas[i].backdrop) return "seas/" + std::to_string(i) + "/backdrop: no backdrop template";
    }
    return {};
}

std::string EndlessSeas::SeaName() const {
    if (seas.empty()) return {};
    // current_ is -1 until Start has run; the clamp makes that the first sea.
    return Strings::Get(seas[static_cast<std::size_t>(std::clamp(current_, 0, static_cast<int>(seas.size()) - 1))].nameKey);
}

int EndlessSeas::SeaAt(float x) const { return track ? track->GroupAt(x) : 0; }

void EndlessSeas::Start() { Enter(0); }

void EndlessSeas::Enter(int sea) {
    current_ = sea;
    world().report.sea = SeaNumber();
    if (seaLabel) seaLabel->text = SeaName();
}

void EndlessSeas::OnDestroy() { world().report.sea = 0; }

void EndlessSeas::Update() {
    // Comes before the player check, so a change already begun runs to its end even when the
    // player is gone.
    Fade(time().deltaTime());
    const PlaySession* play = PlaySession::Current;
    const Player* player = play ? play->player.get() : nullptr;
    if (!player || seas.empty()) return;
    const float x = player->transform().position().x;
    const int ahead = SeaAt(x + preloadUnits);
    // Only a higher number counts, so drifting back never returns to an earlier sea. prepared_
    // keeps this from building the same backdrop again every frame until the crossing.
    if (ahead > current_ && ahead != prepared_ && fade_ >= 1) Prepare(ahead);
    const int here = SeaAt(x);
    if (here > current_ && fade_ >= 1) Cross(here);
}

void EndlessSeas::Prepare(int sea) {
    // A backdrop still waiting for another sea would otherwise stay in the scene, unseen and with
    // nothing left to remove it.
    if (incoming_) world().Destroy(incoming_.get());
    GameObject& original = seas[static_cast<std::size_t>(sea)].backdrop.Load(world());
    incoming_ = world().Instantiate(original, original.transform().position(), 0);
    incomingSprites_ = SpritesOf(incoming_.get());
    SetAlpha(incomingSprites_, 0);
    prepared_ = sea;
}

void EndlessSeas::Cross(int sea) {
    // Nothing suitable is waiting when the player gets here without the look-ahead having seen
    // this sea, as with preloadUnits at 0; it is then built on the spot.
    if (prepared_ != sea) Prepare(sea);
    outgoingSprites_ = SpritesOf(backdrop.get());
    Enter(sea);
    fade_ = 0;
    musicSwitched_ = false;
    musicFrom_ = SoundManager::MusicVolume();
}

void EndlessSeas::Fade(float dt) {
    if (fade_ >= 1) return;
    // With fadeSeconds 2.5, a frame of 0.025 s adds 0.01. Zero or less finishes the change in one
    // step and avoids the division.
    fade_ = fadeSeconds > 0 ? std::min(1.0f, fade_ + dt / fadeSeconds) : 1.0f;
    // Both at once: whichever draws on top, the picture goes over evenly.
    SetAlpha(incomingSprites_, fade_);
    SetAlpha(outgoingSprites_, 1 - fade_);
    const Sea& sea = seas[static_cast<std::size_t>(current_)];
    // At fade_ 0.25 the old track is down to half of musicFrom_; at 0.75 the new one has reached
    // half of its musicVolume. The switch falls at 0.5, where both ramps are at zero.
    if (!musicSwitched_ && fade_ >= 0.5f) {
        SoundManager::PlayMusic(sea.music, sea.musicVolume);
        musicSwitched_ = true;
    }
    // The old track dips out over the first half, the new one swells in over the second.
    if (!musicSwitched_) SoundManager::MusicVolume(musicFrom_ * (1 - 2 * fade_));
    else if (GlobalValue::isMusic) SoundManager::MusicVolume(sea.musicVolume * std::min(1.0f, 2 * fade_ - 1));
    if (fade_ < 1) return;
    if (backdrop) world().Destroy(backdrop.get());
    // The new backdrop takes the old one's place, so the next Cross collects its outgoing sprites
    // from here.
    backdrop = incoming_;
    incoming_ = nullptr;
    prepared_ = -1;
    outgoingSprites_.clear();
    incomingSprites_.clear();
}

std::vector<Ref<SpriteRenderer>> EndlessSeas::SpritesOf(const GameObject* backdrop) {
    std::vector<SpriteRenderer*> found;
    if (backdrop) backdrop->GetComponentsInChildren(found, true);
    return {found.begin(), found.end()};
}

void EndlessSeas::SetAlpha(const std::vector<Ref<SpriteRenderer>>& sprites, float alpha) {
    for (const Ref<SpriteRenderer>& s : sprites) {
        if (s) s->color.a = alpha;
    }
}

}  // namespace dw
