#include "ClipRecipe.hpp"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace soundgen {
namespace {

using Json = nlohmann::json;

[[noreturn]] void Fail(const std::string& at, const std::string& problem) { throw std::runtime_error(at + ": " + problem); }

float Number(const Json& o, const char* key, float fallback, const std::string& at) {
    if (!o.contains(key)) return fallback;
    if (!o[key].is_number()) Fail(at + "/" + key, "expected a number");
    return o[key].get<float>();
}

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

Layer ReadLayer(const Json& j, const std::string& at) {
    static const std::map<std::string, Wave> waves{
        {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle},
        {"saw", Wave::Saw},   {"noise", Wave::Noise}};
    if (!j.is_object()) Fail(at, "expected an object");
    Layer l;
    if (j.contains("wave")) {
        if (!j["wave"].is_string() || !waves.count(j["wave"].get<std::string>())) {
            Fail(at + "/wave", "expected sine, square, triangle, saw or noise");
        }
        l.wave = waves.at(j["wave"].get<std::string>());
    }
    l.freq = Number(j, "freq", l.freq, at);
    l.freqEnd = Number(j, "freqEnd", l.freqEnd, at);
    l.start = Number(j, "start", l.start, at);
    l.duration = Number(j, "duration", l.duration, at);
    l.volume = Number(j, "volume", l.volume, at);
    l.cutoff = Number(j, "cutoff", l.cutoff, at);
    l.vibratoHz = Number(j, "vibratoHz", l.vibratoHz, at);
    l.vibratoDepth = Number(j, "vibratoDepth", l.vibratoDepth, at);
    l.seed = static_cast<unsigned>(Number(j, "seed", static_cast<float>(l.seed), at));
    l.step = Number(j, "step", l.step, at);
    if (j.contains("notes")) {
        if (!j["notes"].is_string()) Fail(at + "/notes", "expected a text of notes");
        l.notes = j["notes"].get<std::string>();
    }
    l.envelope = ReadEnvelope(j, at);
    return l;
}

}  // namespace

SoundBook SoundBook::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    Json root;
    try {
        root = Json::parse(in);
    } catch (const Json::parse_error& e) {
        Fail(file.string(), e.what());
    }
    SoundBook book;
    book.sampleRate = static_cast<int>(Number(root, "sampleRate", static_cast<float>(book.sampleRate), ""));
    if (!root.contains("clips") || !root["clips"].is_object()) Fail("/clips", "expected an object of clips by file name");
    for (auto it = root["clips"].begin(); it != root["clips"].end(); ++it) {
        std::string at = "/clips/" + it.key();
        ClipRecipe clip;
        clip.file = it.key();
        clip.seconds = Number(it.value(), "seconds", clip.seconds, at);
        if (!it.value().contains("layers") || !it.value()["layers"].is_array()) Fail(at + "/layers", "expected a list");
        const Json& layers = it.value()["layers"];
        for (std::size_t i = 0; i < layers.size(); ++i) {
            clip.layers.push_back(ReadLayer(layers[i], at + "/layers/" + std::to_string(i)));
        }
        book.clips.push_back(std::move(clip));
    }
    return book;
}

}  // namespace soundgen
