#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Attack, decay, sustain, release: how a sound swells and dies away.
struct Envelope {
    float attack = 0.005f;   // seconds to full volume
    float decay = 0.05f;     // seconds from full volume to the sustain level
    float sustain = 0.7f;    // level held until the release, 0..1
    float release = 0.05f;   // seconds to silence at the end of the layer
};

// One voice of a clip: a tone (optionally sweeping from freq to freqEnd) or
// noise, or a melody when `notes` is set ("C4 E4 G4 - ~": a note per step,
// "-" a rest, "~" holds the previous note one step longer).
struct Layer {
    Wave wave = Wave::Sine;
    float freq = 440;            // Hz at the start
    float freqEnd = 0;           // Hz at the end; 0 keeps freq
    float start = 0;             // seconds into the clip
    float duration = 0;          // seconds; 0 lasts to the clip's end
    float volume = 0.5f;         // 0..1
    float cutoff = 0;            // Hz of a one-pole low-pass on the layer; 0 is none
    float vibratoHz = 0;         // pitch wobble rate
    float vibratoDepth = 0;      // pitch wobble, fraction of the frequency
    unsigned seed = 1;           // noise that is the same on every run
    Envelope envelope;
    std::string notes;           // a melody instead of one tone
    float step = 0.25f;          // seconds per melody step
};

// One generated file.
struct ClipRecipe {
    std::string file;            // "click.wav"
    float seconds = 0.5f;
    std::vector<Layer> layers;
};

// The parameter file: { "sampleRate": 22050, "clips": { "click.wav": { "seconds": 0.1, "layers": [...] } } }.
struct SoundBook {
    int sampleRate = 22050;
    std::vector<ClipRecipe> clips;

    // Throws std::runtime_error naming the place that is wrong.
    static SoundBook Load(const std::filesystem::path& file);
};

}  // namespace soundgen
