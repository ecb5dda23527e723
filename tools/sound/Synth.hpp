#pragma once
#include <vector>

#include "ClipRecipe.hpp"

namespace soundgen {

// Renders clips to samples in -1..1: each layer is an oscillator or noise
// through an optional low-pass and an envelope; layers add up and a soft
// limiter keeps the sum from clipping harshly.
class Synth {
public:
    explicit Synth(int sampleRate) : rate_(sampleRate) {}

    std::vector<float> Render(const ClipRecipe& clip) const;
    // The frequency of a note name such as "A4" or "C#3" (Hz); 0 when it is not one.
    static float NoteFrequency(const std::string& name);

private:
    struct Segment {
        float start, length, freq, freqEnd;
    };
    std::vector<Segment> SegmentsOf(const Layer& layer, float clipSeconds) const;
    void AddSegment(const Layer& layer, const Segment& s, std::vector<float>& out) const;

    int rate_;
};

}  // namespace soundgen
