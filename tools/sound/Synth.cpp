#include "Synth.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace soundgen {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

float Oscillator(Wave w, float phase, unsigned& noise) {
    switch (w) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Triangle:
            return 4 * std::abs(phase - 0.5f) - 1;
        case Wave::Saw:
            return 2 * phase - 1;
        case Wave::Noise:
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            return static_cast<float>(noise % 20001) / 10000.0f - 1;
    }
    return 0;
}

float EnvelopeAt(const Envelope& e, float t, float remaining) {
    float level;
    if (t < e.attack) {
        level = t / e.attack;
    } else if (t < e.attack + e.decay) {
        level = 1 - (1 - e.sustain) * (t - e.attack) / e.decay;
    } else {
        level = e.sustain;
    }
    if (e.release > 0 && remaining < e.release) level *= std::max(0.0f, remaining / e.release);
    return level;
}

}  // namespace

float Synth::NoteFrequency(const std::string& name) {
    static const int semitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2) return 0;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return 0;
    int n = semitone[letter - 'A'];
    std::size_t at = 1;
    if (name[at] == '#') {
        ++n;
        ++at;
    } else if (name[at] == 'b') {
        --n;
        ++at;
    }
    if (at >= name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return 0;
    int octave = std::stoi(name.substr(at));
    int fromA4 = n - 9 + (octave - 4) * 12;
    return 440.0f * std::exp2(fromA4 / 12.0f);
}

std::vector<Synth::Segment> Synth::SegmentsOf(const Layer& layer, float clipSeconds) const {
    float length = layer.duration > 0 ? layer.duration : clipSeconds - layer.start;
    if (layer.notes.empty()) {
        return {Segment{layer.start, length, layer.freq, layer.freqEnd > 0 ? layer.freqEnd : layer.freq}};
    }
    std::vector<Segment> out;
    std::istringstream tokens(layer.notes);
    std::string token;
    float at = layer.start;
    while (tokens >> token) {
        if (token == "~") {
            if (!out.empty()) out.back().length += layer.step;
        } else if (token != "-") {
            float f = NoteFrequency(token);
            if (f <= 0) throw std::runtime_error("not a note: \"" + token + "\"");
            out.push_back(Segment{at, layer.step, f, f});
        }
        at += layer.step;
    }
    return out;
}

void Synth::AddSegment(const Layer& layer, const Segment& s, std::vector<float>& out) const {
    unsigned noise = layer.seed ? layer.seed : 1;
    float phase = 0, filtered = 0;
    float smoothing = layer.cutoff > 0 ? 1 - std::exp(-kTwoPi * layer.cutoff / rate_) : 1;
    int first = static_cast<int>(s.start * rate_);
    int count = static_cast<int>(s.length * rate_);
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        float t = static_cast<float>(i) / rate_;
        float u = count > 1 ? static_cast<float>(i) / (count - 1) : 0;
        // An exponential sweep sounds even to the ear, unlike a linear one.
        float f = s.freq * std::pow(s.freqEnd / s.freq, u);
        if (layer.vibratoDepth > 0) f *= 1 + layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoHz * t);
        phase += f / rate_;
        phase -= std::floor(phase);
        float x = Oscillator(layer.wave, phase, noise);
        filtered += smoothing * (x - filtered);
        out[first + i] += layer.volume * EnvelopeAt(layer.envelope, t, s.length - t) * filtered;
    }
}

std::vector<float> Synth::Render(const ClipRecipe& clip) const {
    std::vector<float> out(static_cast<std::size_t>(clip.seconds * rate_), 0.0f);
    for (const Layer& layer : clip.layers) {
        for (const Segment& s : SegmentsOf(layer, clip.seconds)) AddSegment(layer, s, out);
    }
    for (float& v : out) v = std::tanh(v);
    return out;
}

}  // namespace soundgen
