#pragma once
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"

namespace dw {

// Plays the scene's music and every sound effect, and holds the clips of
// the menus and panels. The one created last is the Instance.
class SoundManager : public Behaviour {
public:
    static inline SoundManager* Instance = nullptr;

    AudioClip beginSoundInMainMenu;
    AudioClip musicsGame;
    float musicsGameVolume = 0.5f;  // 0..1; also what the sound buttons restore
    AudioClip soundClick;
    AudioClip soundVictory;
    AudioClip musicVictory;  // a short sting in place of the music once a play is won; "" keeps soundVictory alone
    AudioClip soundFail;
    AudioClip soundPause;
    AudioClip soundShowStagePanel;
    AudioClip soundPurchased;
    AudioClip soundUpgrade;
    AudioClip soundNotEnoughCoin;
    AudioClip reward;
    AudioClip soundVictoryPanel;
    AudioClip soundStar1;
    AudioClip soundStar2;
    AudioClip soundStar3;

    static void Reflect(TypeBuilder<SoundManager>& t);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Without an Instance the PlaySfx forms do nothing.
    static void PlaySfx(const AudioClip& clip);
    static void PlaySfx(const AudioClip& clip, float volume);
    static void PlaySfx(const std::vector<AudioClip>& clips);
    static void PlaySfx(const std::vector<AudioClip>& clips, float volume);
    // From where it happens in the world: panned by that place on screen.
    static void PlaySfxAt(const AudioClip& clip, const Vector3& where, float volume = 1);
    // One of clips at random, from where it happens.
    static void PlaySfxAt(const std::vector<AudioClip>& clips, const Vector3& where, float volume = 1);
    static void PlayMusic(const AudioClip& clip);
    static void PlayMusic(const AudioClip& clip, float volume);
    static void Click();
    // The win's sound: the victory sting over the stopped music when the scene has one, else soundVictory.
    static void PlayVictory();
    static float MusicVolume();
    static void MusicVolume(float volume);
    static float SoundVolume();
    static void SoundVolume(float volume);

    // On the music source: restart with clip at the source's volume; otherwise a
    // one-shot at the effects volume. Switches are not consulted.
    void PlaySound(const AudioClip& clip, AudioSource& audioOut);
    // The same at a volume; here the switches decide (music at 0 when off, no effect when off).
    void PlaySound(const AudioClip& clip, AudioSource& audioOut, float volume);
    void ClickBut();
    static void PauseMusic(bool isPause);

    AudioSource* musicSource() const { return musicAudio; }
    AudioSource* effectsSource() const { return soundFx; }

private:
    static const AudioClip* Pick(const std::vector<AudioClip>& clips);
    // Switches obeyed: at volume 0 while the music is off.
    void StartMusic(const AudioClip& clip, float volume, bool loop);

    AudioSource* musicAudio = nullptr;
    AudioSource* soundFx = nullptr;
};

}  // namespace dw
