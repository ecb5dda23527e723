#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/TypeInfo.hpp"

namespace dw {

class AudioSystem;

// Plays sound clips from its object. One clip at a time through Play (a new
// Play starts it again from the beginning), any number of overlapping
// one-shots through PlayOneShot. Volume and mute apply at once to
// everything the source is playing. A music source streams its clip on the
// mixer's music channel; only one music source plays at a time.
class AudioSource : public Behaviour {
public:
    AudioClip clip;
    float volume = 1;          // 0..1
    bool loop = false;         // Play repeats the clip until stopped
    bool mute = false;         // silent, but keeps playing and keeps its place
    bool playOnAwake = true;   // Play when enabled (when there is a clip)
    bool music = false;        // stream on the music channel
    float pan = 0;             // -1 (left speaker) .. 1 (right); what it plays comes from there (music stays centred)

    static void Reflect(TypeBuilder<AudioSource>& t);

    void OnEnable() override;
    void OnDisable() override;

    void Play();
    // Stops the clip and the one-shots.
    void Stop();
    // Plays c once at volume x volumeScale, over whatever else plays, from the source's pan.
    void PlayOneShot(const AudioClip& c, float volumeScale = 1);
    // The same from its own place between the speakers, -1 (left) .. 1 (right).
    void PlayOneShot(const AudioClip& c, float volumeScale, float pan);
    // Whether the clip started by Play is still playing.
    bool isPlaying() const;

private:
    AudioSystem* audio_ = nullptr;
    double playingUntil_ = -1;  // game clock, when no audio system keeps time for us
};

}  // namespace dw
