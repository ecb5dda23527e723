#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/World.hpp"

namespace dw {

// Gives a level its own music: the sea it lies in picks the track. It hands
// the track to the scene's sound manager before the manager starts its
// music, or switches the music over when it is already playing.
class LevelMusic : public Behaviour {
public:
    AudioClip music;
    float volume = 0.5f;  // 0..1

    static void Reflect(TypeBuilder<LevelMusic>& t) {
        t.Field("music", &LevelMusic::music).Field("volume", &LevelMusic::volume);
    }

    void Start() override;
};

}  // namespace dw
