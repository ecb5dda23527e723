#pragma once
#include <vector>

#include "ClipRecipe.hpp"

namespace soundgen {

// Renders clips to stereo samples in -1..1: each layer is an oscillator or
// noise through an optional low-pass and an envelope, with an optional echo
// and swell, set at its place between the speakers; layers add up and a
// soft limiter keeps the sum from clipping harshly. A looping clip's sound that rings past its end is added back at
// its start, so the last sample runs on into the first.
class Synth {
public:
    struct Stereo {
        std::vector<float> left, right;
        // Both channels as one, for mono files.
        std::vector<float> Mono() const;
    };

    explicit Synth(int sampleRate) : rate_(sampleRate) {}

    Stereo Render(const ClipRecipe& clip) const;
    // The frequency of a note name such as "A4" or "C#3" (Hz); 0 when it is not one.
    static float NoteFrequency(const std::string& name);

private:
    struct Segment {
        float start, length, freq, freqEnd;
        float gain = 1;
    };
    // A loop's melody must fill it to its end (loopSeconds; 0 for a clip that does not loop).
    std::vector<Segment> SegmentsOf(const Layer& layer, float clipSeconds, float loopSeconds) const;
    void AddSegment(const Layer& layer, const Segment& s, std::vector<float>& out) const;
    void AddLayer(const Layer& layer, const ClipRecipe& clip, Stereo& out) const;
    void AddEcho(const Echo& echo, std::vector<float>& samples) const;
    void ApplyTremolo(const Layer& layer, const ClipRecipe& clip, std::vector<float>& samples) const;

    int rate_;
};

}  // namespace soundgen
