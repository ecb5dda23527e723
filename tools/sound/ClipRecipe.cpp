/*
 * Reads a book of sound clips from JSON into plain structs, checking as it goes. Load handles the
 * book's own settings and passes each clip to ReadClip, which settles the tempo and the patterns
 * first because its layers are read against both. Keys left out mostly keep the defaults of the
 * structs. Each reader carries the JSON path of its place in `at`, so that a failure names the
 * exact entry. The code after a Fail counts on it not returning.
 */
#include "ClipRecipe.hpp"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "tools/common/JsonFile.hpp"

namespace soundgen {
namespace {

using Json = nlohmann::json;

using tools::Fail;

// Whole numbers come through here as floats too, so they are exact only up to 16777216.
float Number(const Json& o, const char* key, float fallback, const std::string& at) {
    return tools::Number<float>(o, key, fallback, at);
}

// Seconds per beat of a song; empty for a clip timed in seconds.
using Tempo = std::optional<float>;

// A time given in seconds under `key`, or in beats under `beatsKey` when the clip has a tempo.
float Time(const Json& o, const char* key, const char* beatsKey, float fallback, Tempo tempo, const std::string& at) {
    // Beats win when both keys are present. At 120 bpm a beat lasts 0.5 s, so 1.5 beats give 0.75
    // s. The fallback is in seconds and is not scaled by the tempo.
    if (o.contains(beatsKey)) {
        if (!tempo) Fail(at + "/" + beatsKey, "beats need the clip's \"bpm\"");
        return Number(o, beatsKey, 0, at) * *tempo;
    }
    return Number(o, key, fallback, at);
}

// Each key is optional by itself: one left out keeps the value the Envelope starts with.
Envelope ReadEnvelope(const Json& o, const std::string& at) {
    Envelope e;
    if (!o.contains("envelope")) return e;
    const Json& j = o["envelope"];
    std::string here = at + "/envelope";
    e.attack = Number(j, "attack", e.attack, here);
    e.decay = Number(j, "decay", e.decay, here);
    e.sustain = Number(j, "sustain", e.sustain, here);
    e.release = Number(j, "release", e.release, here);
    return e;
}

Echo ReadEcho(const Json& o, Tempo tempo, const std::string& at) {
    Echo e;
    if (!o.contains("echo")) return e;
    const Json& j = o["echo"];
    std::string here = at + "/echo";
    e.seconds = Time(j, "seconds", "beats", e.seconds, tempo, here);
    e.feedback = Number(j, "feedback", e.feedback, here);
    e.mix = Number(j, "mix", e.mix, here);
    // Checked after beats have become seconds. A feedback of 1 is refused as well, since repeats
    // that lose nothing would never die away.
    if (e.seconds < 0 || e.feedback < 0 || e.feedback >= 1) Fail(here, "expected a delay >= 0 and a feedback in 0..1");
    return e;
}

// The notes of a layer: its own text, or the clip's patterns in the order named.
std::string ReadNotes(const Json& j, const std::map<std::string, std::string>& patterns, const std::string& at) {
    // A layer's own notes win over a sequence, which is then not even checked. With neither, the
    // text stays empty.
    if (j.contains("notes")) {
        if (!j["notes"].is_string()) Fail(at + "/notes", "expected a text of notes");
        return j["notes"].get<std::string>();
    }
    if (!j.contains("sequence")) return {};
    if (!j["sequence"].is_array()) Fail(at + "/sequence", "expected a list of pattern names");
    std::string notes;
    for (std::size_t i = 0; i < j["sequence"].size(); ++i) {
        const Json& name = j["sequence"][i];
        std::string here = at + "/sequence/" + std::to_string(i);
        if (!name.is_string()) Fail(here, "expected a pattern name");
        const std::string entry = name.get<std::string>();
        // "bass^-5" splits into the pattern "bass" and the shift "-5". Without a ^ the position is
        // npos, and substr then takes the whole entry as the name.
        const std::size_t shift = entry.find('^');
        auto it = patterns.find(entry.substr(0, shift));
        if (it == patterns.end()) Fail(here, "no pattern \"" + entry.substr(0, shift) + "\"");
        if (shift == std::string::npos) {
            // The space keeps the last note of this pattern apart from the first of the next.
            notes += it->second + " ";
            continue;
        }
        const std::string semitones = entry.substr(shift + 1);
        // Digits and minus signs only: "bass^", "bass^+5" and "bass^1.5" all fail here.
        if (semitones.empty() || semitones.find_first_not_of("-0123456789") != std::string::npos) {
            Fail(here, "expected a pattern name, then ^ and the semitones to shift it by");
        }
        // The shift is written into the text around the pattern: "bass^-5" gives "^-5 ", the
        // notes, then " ^0 ". The closing ^0 puts the shift back, so that the next entry does not
        // inherit it.
        notes += "^" + semitones + " " + it->second + " ^0 ";
    }
    return notes;
}

// Needs the clip's tempo and patterns ready, since times may be in beats and notes may come from a
// sequence.
Layer ReadLayer(const Json& j, Tempo tempo, const std::map<std::string, std::string>& patterns, const std::string& at) {
    // A wave added here must also go into the error text below, which lists the names by hand.
    static const std::map<std::string, Wave> waves{
        {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle},
        {"saw", Wave::Saw},   {"noise", Wave::Noise}};
    if (!j.is_object()) Fail(at, "expected an object");
    Layer l;
    if (j.contains("wave")) {
        // The type is tested before get, which would otherwise throw an error without the path.
        if (!j["wave"].is_string() || !waves.count(j["wave"].get<std::string>())) {
            Fail(at + "/wave", "expected sine, square, triangle, saw or noise");
        }
        l.wave = waves.at(j["wave"].get<std::string>());
    }
    l.freq = Number(j, "freq", l.freq, at);
    l.freqEnd = Number(j, "freqEnd", l.freqEnd, at);
    // Start, duration and step may each be in seconds or beats, independently of one another; a
    // beat key in a clip without a bpm fails.
    l.start = Time(j, "start", "startBeats", l.start, tempo, at);
    l.duration = Time(j, "duration", "durationBeats", l.duration, tempo, at);
    l.volume = Number(j, "volume", l.volume, at);
    l.cutoff = Number(j, "cutoff", l.cutoff, at);
    l.vibratoHz = Number(j, "vibratoHz", l.vibratoHz, at);
    l.vibratoDepth = Number(j, "vibratoDepth", l.vibratoDepth, at);
    l.tremoloHz = Number(j, "tremoloHz", l.tremoloHz, at);
    l.tremoloDepth = Number(j, "tremoloDepth", l.tremoloDepth, at);
    // The cast drops any fraction toward zero: 2.9 becomes 2 and -2.9 becomes -2.
    l.transpose = static_cast<int>(Number(j, "transpose", 0, at));
    l.pan = Number(j, "pan", l.pan, at);
    if (l.pan < -1 || l.pan > 1) Fail(at + "/pan", "expected -1 (left) to 1 (right)");
    l.seed = static_cast<unsigned>(Number(j, "seed", static_cast<float>(l.seed), at));
    // The beat key is plain "beats" here, unlike "startBeats" and "durationBeats" above.
    l.step = Time(j, "step", "beats", l.step, tempo, at);
    l.notes = ReadNotes(j, patterns, at);
    l.envelope = ReadEnvelope(j, at);
    l.echo = ReadEcho(j, tempo, at);
    return l;
}

// Patterns belong to one clip and are not shared with others. Without any, the map is empty and
// every sequence entry fails by name.
std::map<std::string, std::string> ReadPatterns(const Json& clip, const std::string& at) {
    std::map<std::string, std::string> patterns;
    if (!clip.contains("patterns")) return patterns;
    if (!clip["patterns"].is_object()) Fail(at + "/patterns", "expected an object of note texts by name");
    for (auto it = clip["patterns"].begin(); it != clip["patterns"].end(); ++it) {
        if (!it.value().is_string()) Fail(at + "/patterns/" + it.key(), "expected a text of notes");
        patterns[it.key()] = it.value().get<std::string>();
    }
    return patterns;
}

// A clip with a bpm takes its length from its bars, and a "seconds" key beside it is ignored; one
// without must time its layers in seconds.
ClipRecipe ReadClip(const std::string& file, const Json& j, const std::string& at) {
    ClipRecipe clip;
    clip.file = file;
    Tempo tempo;
    if (j.contains("bpm")) {
        float bpm = Number(j, "bpm", 0, at);
        if (bpm <= 0) Fail(at + "/bpm", "expected beats per minute above 0");
        // Set before the layers are read, as Time multiplies beats by it: 120 bpm gives 0.5.
        tempo = 60 / bpm;
        float bars = Number(j, "bars", 0, at);
        if (bars <= 0) Fail(at + "/bars", "a song needs its number of bars");
        // 8 bars of 4 beats at 120 bpm make 8 * 4 * 0.5 = 16 seconds.
        clip.seconds = bars * Number(j, "beatsPerBar", 4, at) * *tempo;
    } else {
        clip.seconds = Number(j, "seconds", clip.seconds, at);
    }
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) Fail(at + "/loop", "expected true or false");
        clip.loop = j["loop"].get<bool>();
    }
    // The list must be there but may be empty, which gives a clip without layers.
    if (!j.contains("layers") || !j["layers"].is_array()) Fail(at + "/layers", "expected a list");
    std::map<std::string, std::string> patterns = ReadPatterns(j, at);
    const Json& layers = j["layers"];
    for (std::size_t i = 0; i < layers.size(); ++i) {
        clip.layers.push_back(ReadLayer(layers[i], tempo, patterns, at + "/layers/" + std::to_string(i)));
    }
    return clip;
}

}  // namespace

SoundBook SoundBook::Load(const std::filesystem::path& file) {
    const Json root = tools::ReadJsonFile<Json>(file);
    SoundBook book;
    // The path is empty at the root because the parts added later bring their own slash, as in
    // "/clips/NAME/layers/0/pan".
    book.sampleRate = static_cast<int>(Number(root, "sampleRate", static_cast<float>(book.sampleRate), ""));
    book.oggQuality = Number(root, "oggQuality", book.oggQuality, "");
    if (!root.contains("clips") || !root["clips"].is_object()) Fail("/clips", "expected an object of clips by file name");
    // This JSON type keeps its keys sorted, so clips come out in order of file name, not in the
    // order written.
    for (auto it = root["clips"].begin(); it != root["clips"].end(); ++it) {
        book.clips.push_back(ReadClip(it.key(), it.value(), "/clips/" + it.key()));
    }
    return book;
}

}  // namespace soundgen
