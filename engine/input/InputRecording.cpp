#include "engine/input/InputRecording.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/data/ContentError.hpp"

namespace dw {
namespace {

using nlohmann::json;

template <class T>
T Field(const json& line, const char* key, const std::string& file, const std::string& where) {
    if (!line.contains(key)) throw ContentError(file, where, std::string("missing \"") + key + "\"");
    try {
        return line[key].get<T>();
    } catch (const json::exception&) {
        throw ContentError(file, where + "/" + key, "wrong type: " + line[key].dump());
    }
}

}  // namespace

InputRecording InputRecording::Load(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::ifstream in(file);
    if (!in) throw ContentError(name, "", "cannot open the replay file");
    InputRecording r;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (text.empty()) continue;
        const std::string where = "line " + std::to_string(number);
        json line = json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object()) throw ContentError(name, where, "not a JSON object");
        if (number == 1) {
            if (Field<int>(line, "version", name, where) != 1) throw ContentError(name, where, "unknown replay version");
            r.header.seed = Field<std::uint64_t>(line, "seed", name, where);
            r.header.scene = Field<std::string>(line, "scene", name, where);
            r.header.level = Field<int>(line, "level", name, where);
            continue;
        }
        Sample s;
        s.frame = Field<std::int64_t>(line, "f", name, where);
        s.h = Field<float>(line, "h", name, where);
        s.v = Field<float>(line, "v", name, where);
        s.shoot = Field<int>(line, "shoot", name, where) != 0;
        s.dash = Field<int>(line, "dash", name, where) != 0;
        if (!r.samples.empty() && s.frame <= r.samples.back().frame)
            throw ContentError(name, where, "frames must grow from line to line");
        r.samples.push_back(s);
    }
    if (number == 0) throw ContentError(name, "", "empty replay file");
    return r;
}

bool InputRecording::Save(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::trunc);
    out << json{{"version", 1}, {"seed", header.seed}, {"scene", header.scene}, {"level", header.level}}.dump() << '\n';
    for (const Sample& s : samples) {
        out << json{{"f", s.frame}, {"h", s.h}, {"v", s.v}, {"shoot", s.shoot ? 1 : 0}, {"dash", s.dash ? 1 : 0}}.dump() << '\n';
    }
    out.flush();
    if (!out) Log::Error("cannot write the replay file " + file.string());
    return static_cast<bool>(out);
}

InputRecording::Sample InputRecording::At(std::int64_t frame) const {
    auto after = std::upper_bound(samples.begin(), samples.end(), frame,
                                  [](std::int64_t f, const Sample& s) { return f < s.frame; });
    if (after == samples.begin()) return Sample{frame};
    return *(after - 1);
}

}  // namespace dw
