#include "audio/LevelMusic.hpp"

#include "audio/SoundManager.hpp"

namespace dw {

DW_COMPONENT(LevelMusic);

void LevelMusic::Start() {
    SoundManager* sound = SoundManager::Instance;
    if (!sound || !music) return;
    sound->musicsGame = music;
    sound->musicsGameVolume = volume;
    // A manager that has not started yet plays musicsGame itself when it does.
    AudioSource* source = sound->musicSource();
    if (source && source->isPlaying() && !(source->clip == music)) SoundManager::PlayMusic(music, volume);
}

}  // namespace dw
