/*
 * Plays music and one-shot effects through two audio sources that Awake adds to the manager's
 * object. The static playback and volume calls reach those sources through Instance; without one
 * they do nothing or return 0. PlaySound compares the source it is given with musicAudio to choose
 * between restarting the music and adding an effect. The volume of soundFx doubles as the level
 * that effects are scaled by.
 */
#include "audio/SoundManager.hpp"

#include "audio/ScreenPan.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "session/GlobalValue.hpp"

namespace dw {

DW_COMPONENT(SoundManager);

void SoundManager::Reflect(TypeBuilder<SoundManager>& t) {
    t.Field("beginSoundInMainMenu", &SoundManager::beginSoundInMainMenu)
        .Field("musicsGame", &SoundManager::musicsGame)
        .Field("musicsGameVolume", &SoundManager::musicsGameVolume)
        .Field("soundClick", &SoundManager::soundClick)
        .Field("soundVictory", &SoundManager::soundVictory)
        .Field("musicVictory", &SoundManager::musicVictory)
        .Field("soundFail", &SoundManager::soundFail)
        .Field("soundPause", &SoundManager::soundPause)
        .Field("soundShowStagePanel", &SoundManager::soundShowStagePanel)
        .Field("soundPurchased", &SoundManager::soundPurchased)
        .Field("soundUpgrade", &SoundManager::soundUpgrade)
        .Field("soundNotEnoughCoin", &SoundManager::soundNotEnoughCoin)
        .Field("reward", &SoundManager::reward)
        .Field("soundVictoryPanel", &SoundManager::soundVictoryPanel)
        .Field("soundStar1", &SoundManager::soundStar1)
        .Field("soundStar2", &SoundManager::soundStar2)
        .Field("soundStar3", &SoundManager::soundStar3)
        .Method("ClickBut", &SoundManager::ClickBut);
}

void SoundManager::Awake() {
    // A later manager takes over here unconditionally, and the static calls then use its sources.
    Instance = this;
    musicAudio = gameObject().AddComponent<AudioSource>();
    musicAudio->music = true;
    musicAudio->loop = true;
    musicAudio->volume = 0.5f;
    musicAudio->playOnAwake = false;
    soundFx = gameObject().AddComponent<AudioSource>();
    soundFx->playOnAwake = false;
}

// Goes through Instance, so with two managers the track plays on the source of the one that woke
// last. An empty musicsGame starts nothing.
void SoundManager::Start() { PlayMusic(musicsGame, musicsGameVolume); }

void SoundManager::OnDestroy() {
    // When a replacement has already woken, destroying the old manager must not clear the new
    // one's pointer.
    if (Instance == this) Instance = nullptr;
}

void SoundManager::PlaySound(const AudioClip& clip, AudioSource& audioOut) {
    if (!clip || !Instance) return;
    if (&audioOut == musicAudio) {
        audioOut.clip = clip;
        // PlayVictory may have left loop false, so it is set again for ordinary music.
        audioOut.loop = true;
        audioOut.Play();
        Log::Debug("music: " + clip.ToText());
        return;
    }
    audioOut.PlayOneShot(clip, SoundVolume());
}

void SoundManager::PlaySound(const AudioClip& clip, AudioSource& audioOut, float volume) {
    if (!clip) return;
    if (&audioOut == musicAudio) {
        StartMusic(clip, volume, true);
        return;
    }
    // With the effects volume at 0.5 and volume 0.4, the clip gets 0.2.
    if (GlobalValue::isSound) audioOut.PlayOneShot(clip, SoundVolume() * volume);
}

void SoundManager::PlaySfx(const AudioClip& clip) {
    if (!Instance) return;
    Instance->PlaySound(clip, *Instance->soundFx);
    if (clip && Log::DebugEnabled()) Log::Debug("sound: " + clip.ToText());
}

void SoundManager::PlaySfx(const AudioClip& clip, float volume) {
    if (Instance) Instance->PlaySound(clip, *Instance->soundFx, volume);
}

void SoundManager::PlaySfxAt(const AudioClip& clip, const Vector3& where, float volume) {
    if (!Instance || !clip) return;
    // The pan is computed once, when the sound starts, so it does not follow a moving object.
    Instance->soundFx->PlayOneShot(clip, SoundVolume() * volume, ScreenPan::At(Instance->world(), where));
    if (Log::DebugEnabled()) Log::Debug("sound: " + clip.ToText());
}

// Null means no Instance or an empty list, so callers that get a clip can use Instance unchecked.
// The pointer refers into clips and lasts only as long as that vector is unchanged.
const AudioClip* SoundManager::Pick(const std::vector<AudioClip>& clips) {
    if (!Instance || clips.empty()) return nullptr;
    // The index has to stay below size, so this relies on Range excluding its upper bound: three
    // clips give 0, 1 or 2.
    int index = Instance->world().random.Range(0, static_cast<int>(clips.size()));
    return &clips[static_cast<std::size_t>(index)];
}

void SoundManager::PlaySfx(const std::vector<AudioClip>& clips) {
    if (const AudioClip* clip = Pick(clips)) Instance->PlaySound(*clip, *Instance->soundFx);
}

void SoundManager::PlaySfx(const std::vector<AudioClip>& clips, float volume) {
    if (const AudioClip* clip = Pick(clips)) PlaySfx(*clip, volume);
}

void SoundManager::PlaySfxAt(const std::vector<AudioClip>& clips, const Vector3& where, float volume) {
    if (const AudioClip* clip = Pick(clips)) PlaySfxAt(*clip, where, volume);
}

void SoundManager::PlayMusic(const AudioClip& clip) {
    if (Instance) Instance->PlaySound(clip, *Instance->musicAudio);
}

void SoundManager::PlayMusic(const AudioClip& clip, float volume) {
    if (Instance) Instance->PlaySound(clip, *Instance->musicAudio, volume);
}

void SoundManager::PlayVictory() {
    if (!Instance) return;
    // Without a sting the win is an ordinary effect, and the current music keeps its source.
    if (!Instance->musicVictory) {
        PlaySfx(Instance->soundVictory);
        return;
    }
    // Once through: the panels that follow are quiet until the next play.
    Instance->StartMusic(Instance->musicVictory, Instance->musicsGameVolume, false);
}

void SoundManager::StartMusic(const AudioClip& clip, float volume, bool loop) {
    // With isMusic off the clip is still set and played, only at volume 0, so the source holds the
    // right track when MusicVolume raises it later.
    musicAudio->volume = GlobalValue::isMusic ? volume : 0.0f;
    musicAudio->clip = clip;
    musicAudio->loop = loop;
    musicAudio->Play();
    Log::Debug("music: " + clip.ToText());
}

void SoundManager::Click() {
    if (Instance) PlaySfx(Instance->soundClick);
}

float SoundManager::MusicVolume() { return Instance ? Instance->musicAudio->volume : 0.0f; }

void SoundManager::MusicVolume(float volume) {
    if (Instance) Instance->musicAudio->volume = volume;
}

float SoundManager::SoundVolume() { return Instance ? Instance->soundFx->volume : 0.0f; }

void SoundManager::SoundVolume(float volume) {
    if (!Instance) return;
    Instance->soundFx->volume = volume;
    // The switches set 0 or 1 here; at 0 the effects objects play from their own
    // sources (explosions, engines, hazards) fall silent too.
    if (auto* audio = Instance->world().GetSystem<AudioSystem>()) audio->effectsMuted = volume <= 0;
}

// Non-static so that Reflect can register it as a method; it takes this object's soundClick but
// plays it on Instance's source.
void SoundManager::ClickBut() { PlaySfx(soundClick); }

void SoundManager::PauseMusic(bool isPause) {
    // Muting leaves clip, volume and loop as they were, so nothing has to be restored on resuming.
    if (Instance) Instance->musicAudio->mute = isPause;
}

}  // namespace dw
