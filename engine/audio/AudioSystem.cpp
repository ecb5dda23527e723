/*
 * Keeps a list of voices, one for each sound being played, and maps them onto SDL_mixer's channels
 * and its single music stream. Play and PlayOneShot build a Voice, and Start gives it a channel,
 * the music stream or just an end time. Channels are reused, so each records the id of the voice
 * that last took it, and a voice touches a channel only while that id is its own. EndFrame drops
 * the voices that have ended and passes the sources' current volume and pan to the rest. Without a
 * device the mixer is never called and the clock alone ends voices.
 */
#include "engine/audio/AudioSystem.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/SdlHandles.hpp"

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace dw {
namespace {

constexpr int kChannels = 32;       // overlapping sounds at once
constexpr int kFrequency = 44100;   // Hz
constexpr int kBufferFrames = 1024; // about 23 ms of latency

// Maps 0..1 to the mixer's whole steps, clamping first: 0.5 becomes 64 of 128, and 1.7 becomes
// 128.
int MixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// A balance: the far side fades out, the near side stays at full level, so a centred sound is as loud as before.
Uint8 SideLevel(float towards) { return static_cast<Uint8>(std::lround(255 * std::clamp(1 + towards, 0.0f, 1.0f))); }

#if defined(__linux__)
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

// ALSA prints a screenful of its own to stderr when it finds no sound card; the
// game's one warning says what matters. SDL loads the same library, so its
// handler set here holds for SDL's calls too.
void SilenceSoundLibrary() {
#if defined(__linux__)
    // The handle is kept for the whole run and never closed, so the handler set through it stays
    // in force.
    static void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsaMessage);
#endif
}

}  // namespace

void AudioSystem::ChunkDeleter::operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
void AudioSystem::MusicDeleter::operator()(_Mix_Music* m) const { Mix_FreeMusic(m); }

AudioSystem::AudioSystem(World& world, bool useDevice) : world_(world) {
    voices_.reserve(64);  // sounds start all through play
    if (!useDevice) return;
    // Must come before the device is opened, since opening is what makes the library print.
    SilenceSoundLibrary();
    audio_ = std::make_unique<sdl::Subsystem>(SDL_INIT_AUDIO);
    if (!audio_->ok() || Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        Log::Warning(std::string("no sound device, the game runs silent: ") + SDL_GetError());
        // Gives the subsystem back at once. device_ stays false, and that flag is what keeps later
        // code away from the mixer.
        audio_.reset();
        return;
    }
    device_ = true;
    Mix_AllocateChannels(kChannels);
    // Voice ids start at 1, so 0 means that no voice has taken the channel yet.
    channelOwner_.assign(kChannels, 0);
    channelPan_.assign(kChannels, 0);
}

// The order matters: playback halts first, then chunks and music are freed while the mixer is
// still open, then it closes. The SDL subsystem goes last, as a member destroyed after this body.
AudioSystem::~AudioSystem() {
    if (!device_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    chunks_.clear();
    music_.clear();
    Mix_CloseAudio();
}

double AudioSystem::Now() const { return world_.time.unscaledTime(); }

void AudioSystem::SetPaused(bool paused) {
    if (paused == paused_) return;
    // Remembered without a device too, and read by Start: the mixer's pause reaches only channels
    // already playing, so a sound started during a pause has to be paused on its own.
    paused_ = paused;
    if (!device_) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

// Decodes a clip on first use and keeps it until shutdown. A failure is stored as null, so it is
// logged once and the file is not tried again. The asset's address can serve as key because
// AudioClip's cache holds assets for the whole run.
Mix_Chunk* AudioSystem::ChunkOf(const AudioClipAsset& clip) {
    auto it = chunks_.find(&clip);
    if (it == chunks_.end()) {
        Mix_Chunk* c = nullptr;
        // A broken file was named when it loaded.
        if (!clip.broken && !(c = Mix_LoadWAV(clip.path.string().c_str())))
            Log::Error("cannot play " + clip.path.string() + ": " + Mix_GetError());
        it = chunks_.emplace(&clip, std::unique_ptr<Mix_Chunk, ChunkDeleter>(c)).first;
    }
    return it->second.get();
}

_Mix_Music* AudioSystem::MusicOf(const AudioClipAsset& clip) {
    auto it = music_.find(&clip);
    if (it == music_.end()) {
        Mix_Music* m = nullptr;
        if (!clip.broken && !(m = Mix_LoadMUS(clip.path.string().c_str())))
            Log::Error("cannot play the music " + clip.path.string() + ": " + Mix_GetError());
        it = music_.emplace(&clip, std::unique_ptr<_Mix_Music, MusicDeleter>(m)).first;
    }
    return it->second.get();
}

int AudioSystem::FreeChannel() const {
    for (int c = 0; c < kChannels; ++c) {
        // A paused channel still counts as playing here, so a pause does not free its channel for
        // another sound.
        if (!Mix_Playing(c)) return c;
    }
    return kNoChannel;
}

float AudioSystem::VolumeOf(const Voice& v) const {
    if (v.source->mute) return 0;
    // A one-shot from a music source is an ordinary effect: it follows effectsVolume and
    // effectsMuted, not musicVolume.
    bool music = v.source->music && !v.oneShot;
    if (!music && effectsMuted) return 0;
    float mix = music ? musicVolume : effectsVolume;
    // The factors multiply: master 0.5, effects 0.8, source 1 and scale 0.5 give 0.2, which the
    // mixer gets as 26 of 128.
    return masterVolume * mix * v.source->volume * v.scale;
}

void AudioSystem::ApplyVolume(const Voice& v) const {
    // Music has the channel number -2 and a voice without a channel -1, so at most one of these
    // two lines acts, and neither does for a silent voice.
    if (v.channel >= 0) Mix_Volume(v.channel, MixerVolume(VolumeOf(v)));
    if (v.channel == kMusicChannel) Mix_VolumeMusic(MixerVolume(VolumeOf(v)));
}

float AudioSystem::PanOf(const Voice& v) {
    if (v.source->music && !v.oneShot) return 0;
    const float pan = v.pan ? *v.pan : v.source->pan;
    // The finite check is needed because clamp would let a NaN through.
    return std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
}

void AudioSystem::ApplyPan(const Voice& v) {
    if (v.channel >= 0) PanChannel(v.channel, PanOf(v));
}

void AudioSystem::PanChannel(int channel, float pan) {
    // A channel keeps the panning of the voice before, so each voice sets its own; only when it differs,
    // since every change takes the mixer's lock.
    float& applied = channelPan_[static_cast<std::size_t>(channel)];
    if (pan == applied) return;
    // Pan 0.5 gives left 128 and right 255; pan 0 gives 255 on both sides.
    Mix_SetPanning(channel, SideLevel(-pan), SideLevel(pan));
    applied = pan;
}

// Takes the voice by value, gives it a fresh id and tries to place it in the mixer. If the file
// cannot be loaded or played, the voice is still listed and timed; if every channel is busy, it is
// dropped and never listed.
void AudioSystem::Start(Voice voice) {
    voice.id = nextVoice_++;
    voice.channel = kNoChannel;
    if (device_) {
        bool asMusic = voice.source->music && !voice.oneShot;
        if (asMusic) {
            if (_Mix_Music* m = MusicOf(*voice.clip)) {
                // Volume is set before playback so that the first samples are not heard at the
                // previous music's level.
                Mix_VolumeMusic(MixerVolume(VolumeOf(voice)));
                if (Mix_PlayMusic(m, voice.loop ? -1 : 0) == 0) {
                    voice.channel = kMusicChannel;
                    // Starting music replaces whatever was streaming. The earlier voice no longer
                    // matches musicOwner_, so Alive reports it as ended.
                    musicOwner_ = voice.id;
                    if (paused_) Mix_PauseMusic();
                }
            }
        } else if (Mix_Chunk* chunk = ChunkOf(*voice.clip)) {
            int c = FreeChannel();
            if (c == kNoChannel) {
                Log::Warning("every sound channel is busy; " + voice.clip->name + " is skipped");
                return;
            }
            Mix_Volume(c, MixerVolume(VolumeOf(voice)));
            PanChannel(c, PanOf(voice));
            if (Mix_PlayChannel(c, chunk, voice.loop ? -1 : 0) == c) {
                voice.channel = c;
                channelOwner_[c] = voice.id;
                if (paused_) Mix_Pause(c);
            }
        }
    }
    // A voice the mixer could not take still ends on time, as it would have.
    voice.endsAt = voice.loop ? std::numeric_limits<double>::infinity() : Now() + voice.clip->length;
    voices_.push_back(voice);
}

// Playing alone is not enough: if voice 5 ends on channel 3 and voice 9 takes that channel, the
// channel is busy but voice 5 must count as over. The id comparison tells them apart.
bool AudioSystem::Alive(const Voice& v) const {
    if (v.channel >= 0) return channelOwner_[v.channel] == v.id && Mix_Playing(v.channel);
    if (v.channel == kMusicChannel) return musicOwner_ == v.id && Mix_PlayingMusic();
    return Now() < v.endsAt;
}

// Replaces the source's main voice and leaves its one-shots running. Without a clip it returns
// early, and whatever was playing goes on.
void AudioSystem::Play(const AudioSource& source) {
    if (!source.clip) return;
    auto isMain = [&](const Voice& v) { return v.source == &source && !v.oneShot; };
    for (const Voice& v : voices_) {
        if (!isMain(v)) continue;
        // The owner check keeps this from cutting off another voice that has since taken the
        // channel.
        if (v.channel >= 0 && channelOwner_[v.channel] == v.id) Mix_HaltChannel(v.channel);
        if (v.channel == kMusicChannel && musicOwner_ == v.id) Mix_HaltMusic();
    }
    std::erase_if(voices_, isMain);
    Voice v;
    v.source = &source;
    v.clip = source.clip.asset();
    // Copied at the start, so changing the source's loop flag later has no effect until the next
    // Play.
    v.loop = source.loop;
    Start(v);
}

void AudioSystem::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale,
                              std::optional<float> pan) {
    if (!clip) return;
    Voice v;
    v.source = &source;
    v.clip = clip.asset();
    v.oneShot = true;
    v.scale = volumeScale;
    v.pan = pan;
    Start(v);
}

// Has to run before a source is destroyed, because voices hold a plain pointer to it that EndFrame
// dereferences. AudioSource::OnDisable does this.
void AudioSystem::Stop(const AudioSource& source) {
    for (const Voice& v : voices_) {
        if (v.source != &source) continue;
        if (v.channel >= 0 && channelOwner_[v.channel] == v.id) Mix_HaltChannel(v.channel);
        if (v.channel == kMusicChannel && musicOwner_ == v.id) Mix_HaltMusic();
    }
    std::erase_if(voices_, [&](const Voice& v) { return v.source == &source; });
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    // Alive is asked as well because an ended voice stays in the list until EndFrame.
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source == &source && !v.oneShot && Alive(v); });
}

std::vector<AudioSystem::VoiceInfo> AudioSystem::Voices(const AudioSource& source) const {
    std::vector<VoiceInfo> out;
    for (const Voice& v : voices_) {
        if (v.source != &source || !Alive(v)) continue;
        VoiceInfo info{v.oneShot, v.channel == kMusicChannel, VolumeOf(v), PanOf(v)};
        // A volume of -1 only reads the mixer's level, so a change to the source shows here after
        // the next EndFrame. Voices without a channel report the computed volume instead.
        if (v.channel >= 0) info.volume = static_cast<float>(Mix_Volume(v.channel, -1)) / MIX_MAX_VOLUME;
        if (v.channel == kMusicChannel) info.volume = static_cast<float>(Mix_VolumeMusic(-1)) / MIX_MAX_VOLUME;
        out.push_back(info);
    }
    return out;
}

void AudioSystem::EndFrame() {
    // Ended voices must go first: one whose channel has been taken over would otherwise set its
    // own volume and pan on the new owner's sound.
    std::erase_if(voices_, [this](const Voice& v) { return !Alive(v); });
    for (const Voice& v : voices_) {
        ApplyVolume(v);
        ApplyPan(v);
    }
}

}  // namespace dw
