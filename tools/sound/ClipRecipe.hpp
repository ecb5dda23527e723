#pragma once
#include <filesystem>
#include <map>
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

// Repeats of a layer's sound after it, each weaker: water and caves ring.
struct Echo {
    float seconds = 0;       // delay between repeats; 0 is no echo
    float feedback = 0.35f;  // level of each repeat against the one before, 0..1
    float mix = 0.3f;        // level of the repeats against the dry sound, 0..1
};

// One voice of a clip: a tone (optionally sweeping from freq to freqEnd) or
// noise, or a melody when `notes` is set: one token per step, a note name
// ("C4", "F#3"), a chord of names joined by "+" ("C4+E4+G4"), "-" a rest,
// "~" holds the previous note one step longer, "x" a hit of the layer's own
// tone or noise (drums) and "X" the same hit accented; "^5" (no step of its
// own) shifts the notes after it by 5 semitones, "^0" back.
struct Layer {
    Wave wave = Wave::Sine;
    float freq = 440;            // Hz at the start (of every hit)
    float freqEnd = 0;           // Hz at the end; 0 keeps freq
    float start = 0;             // seconds into the clip
    float duration = 0;          // seconds; 0 lasts to the clip's end
    float volume = 0.5f;         // 0..1
    float cutoff = 0;            // Hz of a one-pole low-pass on the layer; 0 is none
    float vibratoHz = 0;         // pitch wobble rate
    float vibratoDepth = 0;      // pitch wobble, fraction of the frequency
    float tremoloHz = 0;         // volume swell rate over the clip; a loop holds whole swells
    float tremoloDepth = 0;      // volume swell, fraction of the volume
    int transpose = 0;           // semitones added to every note
    float pan = 0;               // where the layer sits between the speakers: -1 left, 0 centre, 1 right
    unsigned seed = 1;           // noise that is the same on every run
    Envelope envelope;
    Echo echo;
    std::string notes;           // a melody instead of one tone
    float step = 0.25f;          // seconds per melody step
};

// One generated file. A clip with a tempo counts its length in bars and its
// layers' steps, starts and echoes in beats.
struct ClipRecipe {
    std::string file;            // "click.wav", "music_menu.ogg"
    float seconds = 0.5f;
    bool loop = false;           // sound that rings past the end comes back at the start: no seam
    std::vector<Layer> layers;
};

// The parameter file: { "sampleRate": 22050, "clips": { "click.wav": { "seconds": 0.1, "layers": [...] } } }.
// A song names its tempo and bars instead of seconds, and may keep note
// patterns by name that its layers string together:
// { "bpm": 112, "bars": 32, "loop": true, "patterns": { "A": "C4 E4 ..." },
//   "layers": [ { "beats": 0.5, "sequence": ["A", "A", "B", "A^5"], ... } ] },
// where "A^5" is the pattern A played 5 semitones higher.
struct SoundBook {
    int sampleRate = 22050;
    float oggQuality = 0.3f;     // Vorbis quality for .ogg files, -0.1..1
    std::vector<ClipRecipe> clips;

    // Throws std::runtime_error naming the place that is wrong.
    static SoundBook Load(const std::filesystem::path& file);
};

}  // namespace soundgen
