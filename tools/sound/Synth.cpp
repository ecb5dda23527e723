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
constexpr float kLoopTailSeconds = 8;  // how long a loop's releases and echoes may ring past its end
constexpr float kSoftHit = 0.6f;       // level of an unaccented drum hit

// Expects phase in 0..1 and returns -1..1. Noise ignores the phase and steps an xorshift
// generator, whose state must not be 0 because it would then stay 0.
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

// The release scales whatever level the other stages give, and falls within the segment's length,
// not after it. With the defaults, t = 0.03 is halfway down the decay and gives 0.85. An attack or
// decay of 0 is skipped, so neither divides by 0.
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

// Every note of a token: one name, or several joined by "+".
std::vector<float> ChordOf(const std::string& token, int transpose) {
    std::vector<float> out;
    std::istringstream names(token);
    std::string name;
    while (std::getline(names, name, '+')) {
        float f = Synth::NoteFrequency(name);
        if (f <= 0) throw std::runtime_error("not a note: \"" + name + "\"");
        out.push_back(f * std::exp2(transpose / 12.0f));
    }
    return out;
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
    // Semitones from A4: C4 is 0 - 9 + 0 = -9, about 261.6 Hz. Cb4 starts from n = -1 and lands on
    // B3 without any wrapping.
    int fromA4 = n - 9 + (octave - 4) * 12;
    return 440.0f * std::exp2(fromA4 / 12.0f);
}

std::vector<Synth::Segment> Synth::SegmentsOf(const Layer& layer, float clipSeconds, float loopSeconds) const {
    float length = layer.duration > 0 ? layer.duration : clipSeconds - layer.start;
    if (layer.notes.empty()) {
        return {Segment{layer.start, length, layer.freq, layer.freqEnd > 0 ? layer.freqEnd : layer.freq}};
    }
    std::vector<Segment> out;
    std::size_t chordStart = 0;  // the segments of the newest token, which "~" lengthens together
    std::istringstream tokens(layer.notes);
    std::string token;
    float at = layer.start;
    int shift = 0;  // semitones from a "^n" token, on top of the layer's own
    while (tokens >> token) {
        if (token[0] == '^') {
            shift = std::stoi(token.substr(1));
            continue;
        }
        if (token == "~") {
            for (std::size_t i = chordStart; i < out.size(); ++i) out[i].length += layer.step;
        } else if (token == "x" || token == "X") {
            chordStart = out.size();
            float end = layer.freqEnd > 0 ? layer.freqEnd : layer.freq;
            out.push_back(Segment{at, layer.step, layer.freq, end, token == "X" ? 1.0f : kSoftHit});
        } else if (token != "-") {
            chordStart = out.size();
            for (float f : ChordOf(token, layer.transpose + shift)) out.push_back(Segment{at, layer.step, f, f});
        }
        at += layer.step;
    }
    // A loop's melody that ends early or late would leave a gap or be cut at the seam.
    if (loopSeconds > 0 && layer.duration <= 0 && std::fabs(at - loopSeconds) > layer.step / 2) {
        throw std::runtime_error("the notes last until " + std::to_string(at) + " s, the loop " +
                                 std::to_string(loopSeconds) + " s");
    }
    return out;
}

void Synth::AddSegment(const Layer& layer, const Segment& s, std::vector<float>& out) const {
    unsigned noise = layer.seed ? layer.seed : 1;
    float phase = 0, filtered = 0;
    // Share of the gap to the input closed per sample: 1000 Hz at a rate of 22050 gives about
    // 0.25, and no cutoff gives 1, which passes the input straight through.
    float smoothing = layer.cutoff > 0 ? 1 - std::exp(-kTwoPi * layer.cutoff / rate_) : 1;
    int first = static_cast<int>(s.start * rate_);
    int count = static_cast<int>(s.length * rate_);
    float volume = layer.volume * s.gain;
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        float t = static_cast<float>(i) / rate_;
        float u = count > 1 ? static_cast<float>(i) / (count - 1) : 0;
        // An exponential sweep sounds even to the ear, unlike a linear one.
        float f = s.freq * std::pow(s.freqEnd / s.freq, u);
        if (layer.vibratoDepth > 0) f *= 1 + layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoHz * t);
        // Adding up the phase keeps the wave continuous while the frequency changes; dropping
        // whole turns keeps it in the range Oscillator needs.
        phase += f / rate_;
        phase -= std::floor(phase);
        float x = Oscillator(layer.wave, phase, noise);
        filtered += smoothing * (x - filtered);
        out[first + i] += volume * EnvelopeAt(layer.envelope, t, s.length - t) * filtered;
    }
}

void Synth::AddEcho(const Echo& echo, std::vector<float>& samples) const {
    auto delay = static_cast<std::size_t>(echo.seconds * rate_);
    if (delay == 0) return;
    // wet[n] = dry[n - delay] + feedback * wet[n - delay]
    std::vector<float> wet(samples.size(), 0.0f);
    // The dry samples must stay untouched until the next loop, or mixed sound would feed back.
    // With feedback 0.35 and mix 0.3 the repeats come out at 0.3, then 0.105.
    for (std::size_t n = delay; n < samples.size(); ++n) wet[n] = samples[n - delay] + echo.feedback * wet[n - delay];
    for (std::size_t n = 0; n < samples.size(); ++n) samples[n] += echo.mix * wet[n];
}

void Synth::ApplyTremolo(const Layer& layer, const ClipRecipe& clip, std::vector<float>& samples) const {
    float hz = layer.tremoloHz;
    // Whole swells in a loop, so the swell at the end runs on into the one at the start.
    if (clip.loop) hz = std::max(1.0f, std::round(hz * clip.seconds)) / clip.seconds;
    for (std::size_t n = 0; n < samples.size(); ++n) {
        float t = static_cast<float>(n) / rate_;
        // Starts at full volume and dips to 1 - depth in mid-swell. In an 8 s loop, 0.3 Hz becomes
        // 2 swells at 0.25 Hz, so samples past the end match the swell at the start they are
        // folded onto.
        samples[n] *= 1 - layer.tremoloDepth * (0.5f - 0.5f * std::cos(kTwoPi * hz * t));
    }
}

void Synth::AddLayer(const Layer& layer, const ClipRecipe& clip, Stereo& out) const {
    // A layer that lasts the whole of a loop rings on through its release and fades in again at the start.
    float seconds = clip.loop ? clip.seconds + layer.envelope.release : clip.seconds;
    std::vector<Segment> segments = SegmentsOf(layer, seconds, clip.loop ? clip.seconds : 0);
    std::vector<float> own(out.left.size(), 0.0f);
    for (const Segment& s : segments) AddSegment(layer, s, own);
    AddEcho(layer.echo, own);
    if (layer.tremoloHz > 0 && layer.tremoloDepth > 0) ApplyTremolo(layer, clip, own);
    // A balance rather than a constant-power law: a centred layer keeps its level, as in mono.
    const float left = std::min(1.0f, 1 - layer.pan), right = std::min(1.0f, 1 + layer.pan);
    for (std::size_t n = 0; n < own.size(); ++n) {
        out.left[n] += left * own[n];
        out.right[n] += right * own[n];
    }
}

std::vector<float> Synth::Stereo::Mono() const {
    std::vector<float> out(left.size());
    for (std::size_t n = 0; n < out.size(); ++n) out[n] = 0.5f * (left[n] + right[n]);
    return out;
}

Synth::Stereo Synth::Render(const ClipRecipe& clip) const {
    auto length = static_cast<std::size_t>(clip.seconds * rate_);
    std::size_t tail = clip.loop ? std::min(length, static_cast<std::size_t>(kLoopTailSeconds * rate_)) : 0;
    Stereo out{std::vector<float>(length + tail, 0.0f), std::vector<float>(length + tail, 0.0f)};
    for (const Layer& layer : clip.layers) AddLayer(layer, clip, out);
    for (std::vector<float>* channel : {&out.left, &out.right}) {
        std::vector<float>& c = *channel;
        for (std::size_t n = 0; n < tail; ++n) c[n] += c[length + n];
        c.resize(length);
        for (float& v : c) v = std::tanh(v);
    }
    return out;
}

}  // namespace soundgen
