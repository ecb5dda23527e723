/*
 * Forwards playing and stopping to the world's AudioSystem, looked up each time the source is
 * enabled. In a world without one, the source keeps its own end time on the unscaled clock, so
 * isPlaying still turns false on time.
 */
#include "engine/audio/AudioSource.hpp"

#include <limits>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/World.hpp"

namespace dw {

DW_COMPONENT(AudioSource);

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("music", &AudioSource::music)
        .Field("pan", &AudioSource::pan)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::OnEnable() {
    audio_ = world().GetSystem<AudioSystem>();
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Stop comes before the pointer is cleared, because the system's voices point back at this
    // source.
    Stop();
    audio_ = nullptr;
}

void AudioSource::Play() {
    if (!clip) return;
    if (audio_) {
        audio_->Play(*this);
        return;
    }
    // A 2-second clip started at 10 plays until 12; a loop never reaches its end.
    playingUntil_ = loop ? std::numeric_limits<double>::infinity() : world().time.unscaledTime() + clip.length();
}

void AudioSource::Stop() {
    if (audio_) audio_->Stop(*this);
    playingUntil_ = -1;
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
    // Without an audio system a one-shot is simply dropped, since isPlaying never reports
    // one-shots.
    if (audio_ && isActiveAndEnabled()) audio_->PlayOneShot(*this, c, volumeScale, std::nullopt);
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale, float ownPan) {
    if (audio_ && isActiveAndEnabled()) audio_->PlayOneShot(*this, c, volumeScale, ownPan);
}

bool AudioSource::isPlaying() const {
    if (audio_) return audio_->IsPlaying(*this);
    return world().time.unscaledTime() < playingUntil_;
}

}  // namespace dw
