#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/System.hpp"

struct Mix_Chunk;
struct _Mix_Music;

namespace dw {

class AudioClip;
struct AudioClipAsset;
class AudioSource;
class World;
namespace sdl {
class Subsystem;
}

// Sound over SDL_mixer: the voices of every audio source, one music stream.
// Without a sound device (CI, headless, or none present) it runs silent:
// sources still play, stop and end on time, by the world's real-time clock.
class AudioSystem : public System {
public:
    // useDevice false stays silent without trying to open a device.
    explicit AudioSystem(World& world, bool useDevice = true);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    int order() const override { return 110; }
    // Volumes follow their sources; voices that ended are let go.
    void EndFrame() override;

    float masterVolume = 1;   // 0..1, over every source
    float musicVolume = 1;    // 0..1, over music sources (the player's music setting)
    float effectsVolume = 1;  // 0..1, over every other sound (the player's effects setting)
    bool effectsMuted = false;  // silences every sound but music (the game's sound switch)

    bool silent() const { return !device_; }
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // What one source is playing, for tools and tests.
    struct VoiceInfo {
        bool oneShot = false;
        bool music = false;
        float volume = 0;  // as the mixer has it, 0..1
        float pan = 0;     // -1 (left) .. 1 (right)
    };
    std::vector<VoiceInfo> Voices(const AudioSource& source) const;

    void Play(const AudioSource& source);
    void Stop(const AudioSource& source);
    // pan: the one-shot's own place between the speakers; empty follows the source's.
    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale, std::optional<float> pan);
    bool IsPlaying(const AudioSource& source) const;

private:
    static constexpr int kMusicChannel = -2;
    static constexpr int kNoChannel = -1;
    struct Voice {
        std::uint64_t id = 0;
        const AudioSource* source = nullptr;
        const AudioClipAsset* clip = nullptr;
        int channel = kNoChannel;
        bool oneShot = false;
        bool loop = false;
        float scale = 1;
        std::optional<float> pan;  // a one-shot's own; otherwise the source's
        double endsAt = 0;  // real-time clock, for voices without a channel
    };
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const;
    };
    struct MusicDeleter {
        void operator()(_Mix_Music* m) const;
    };

    void Start(Voice voice);
    bool Alive(const Voice& v) const;
    int FreeChannel() const;
    float VolumeOf(const Voice& v) const;
    static float PanOf(const Voice& v);
    void ApplyVolume(const Voice& v) const;
    void ApplyPan(const Voice& v);
    void PanChannel(int channel, float pan);
    Mix_Chunk* ChunkOf(const AudioClipAsset& clip);
    _Mix_Music* MusicOf(const AudioClipAsset& clip);
    double Now() const;

    World& world_;
    std::unique_ptr<sdl::Subsystem> audio_;
    bool device_ = false;
    bool paused_ = false;
    std::vector<Voice> voices_;
    std::vector<std::uint64_t> channelOwner_;
    std::vector<float> channelPan_;  // what each mixer channel pans by, so it is set only when that changes
    std::uint64_t nextVoice_ = 1;
    std::uint64_t musicOwner_ = 0;
    std::map<const AudioClipAsset*, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
    std::map<const AudioClipAsset*, std::unique_ptr<_Mix_Music, MusicDeleter>> music_;
};

}  // namespace dw
