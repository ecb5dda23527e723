/*
 * Reads and writes a replay as text with one JSON object per line: a header first, then input
 * samples and taken choices in frame order. Parse checks each line through a Line helper and
 * throws a ContentError naming the line and key, so what it returns already keeps the order that
 * At searches by. HeaderLine, SampleLine and ChoiceLine produce the single lines, which lets a
 * caller stream a run as it goes; Save builds the whole file from the same three. A change to a
 * key or its form has to be made on both the reading and the writing side.
 */
#include "engine/input/InputRecording.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <nlohmann/json.hpp>

#include "engine/core/FileContents.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/StagedFile.hpp"
#include "engine/core/Time.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/data/JsonText.hpp"

namespace dw {
namespace {

using nlohmann::json;

constexpr float kMaxAxis = 2;  // both input sources summed, each -1..1

// One line of the file, read field by field; every field is checked before it is converted.
struct Line {
    // These only refer to the caller's objects, so a Line must not outlive the parsed JSON it was
    // made for; Parse makes a new one for each line.
    const json& value;
    const std::string& file;
    const std::string& where;

    const json& Get(const char* key) const {
        // Indexing a const json object with a key it lacks is undefined, so the check has to come
        // first.
        if (!value.contains(key)) throw ContentError(file, where, std::string("missing \"") + key + "\"");
        return value[key];
    }
    [[noreturn]] void Bad(const char* key, const std::string& expected) const {
        throw ContentError(file, where + "/" + key, "wrong type: expected " + expected + ", got " + JsonText::Excerpt(value[key]));
    }
    // Refuses a misspelled optional key, which would otherwise be skipped and quietly leave its
    // default in force.
    void OnlyKeys(std::initializer_list<const char*> keys) const {
        for (const auto& item : value.items()) {
            const std::string& key = item.key();
            if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return key == k; }) == keys.end())
                throw ContentError(file, where + "/" + key, "unknown key");
        }
    }
    // Both bounds are inclusive, and high must not be negative because it is compared as an
    // unsigned number below.
    std::int64_t Integer(const char* key, std::int64_t low, std::int64_t high) const {
        const json& v = Get(key);
        const std::string range = "an integer from " + std::to_string(low) + " to " + std::to_string(high);
        // The JSON library keeps non-negative integers as unsigned. They are compared that way
        // first, since 9223372036854775808 would turn negative as an int64. A low bound of 0 or
        // less needs no test here, and a negative one cast to unsigned would be huge and refuse
        // everything.
        if (v.is_number_unsigned()) {
            const std::uint64_t u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(high) || (low > 0 && u < static_cast<std::uint64_t>(low))) Bad(key, range);
            return static_cast<std::int64_t>(u);
        }
        // Negative integers arrive here, as do values of other types. The type test comes first so
        // that get is not called on a text or an object; 1.0 counts as a fraction and is refused.
        if (!v.is_number_integer() || v.get<std::int64_t>() < low || v.get<std::int64_t>() > high) Bad(key, range);
        return v.get<std::int64_t>();
    }
    // Takes the full 64-bit range, which Integer can't because its result is signed. Negative
    // numbers are stored as signed and so fail the test.
    std::uint64_t Unsigned(const char* key) const {
        const json& v = Get(key);
        if (!v.is_number_unsigned()) Bad(key, "an integer from 0");
        return v.get<std::uint64_t>();
    }
    float Axis(const char* key) const {
        const json& v = Get(key);
        // Whole numbers are accepted too. The range is tested as a double, before narrowing to
        // float could round a value just over 2 down to it.
        if (!v.is_number() || !(v.get<double>() >= -kMaxAxis && v.get<double>() <= kMaxAxis)) Bad(key, "a number from -2 to 2");
        return v.get<float>();
    }
    // Only the numbers 0 and 1 pass; JSON true and false are not integers to the library and are
    // refused.
    bool Flag(const char* key) const { return Integer(key, 0, 1) == 1; }
    // An object of named integers, as few as a store's play-shaping values are.
    std::map<std::string, int> Stored(const char* key) const {
        constexpr std::size_t kMostValues = 32;
        const json& v = Get(key);
        if (!v.is_object() || v.size() > kMostValues) Bad(key, "an object of at most 32 named integers");
        std::map<std::string, int> values;
        for (const auto& item : v.items()) {
            const json& number = item.value();
            // Same split as in Integer: a large unsigned value must be compared before it is
            // converted. Once this holds, the cast to int below loses nothing.
            const bool fits = number.is_number_unsigned()
                                  ? number.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                  : number.is_number_integer() && number.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                        number.get<std::int64_t>() <= std::numeric_limits<int>::max();
            if (item.key().empty() || !fits) {
                throw ContentError(file, where + "/" + key + "/" + item.key(),
                                   "expected an integer, got " + JsonText::Excerpt(number));
            }
            values[item.key()] = static_cast<int>(number.get<std::int64_t>());
        }
        return values;
    }
    // An empty text passes; callers that need a name check for that themselves.
    std::string Text(const char* key) const {
        const json& v = Get(key);
        if (!v.is_string()) Bad(key, "a text");
        return v.get<std::string>();
    }
};

// With no choice yet this is -1, below the lowest frame a file may hold, so a first line at frame
// 0 passes the order checks.
std::int64_t LastChoiceFrame(const InputRecording& r) { return r.choices.empty() ? -1 : r.choices.back().frame; }

std::int64_t LastFrame(const InputRecording& r) {
    return std::max(r.samples.empty() ? -1 : r.samples.back().frame, LastChoiceFrame(r));
}

}  // namespace

InputRecording InputRecording::Load(const std::filesystem::path& file) {
    std::string problem;
    std::optional<std::string> text = FileContents::Read(file, problem, FileContents::Source::FileOrStream);
    if (!text) throw ContentError(file.string(), "", "cannot open the replay file: " + problem);
    return Parse(*text, file.string());
}

InputRecording InputRecording::Parse(std::string_view source, const std::string& name) {
    std::istringstream in{std::string(source)};
    InputRecording r;
    bool header = false;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // Blank lines count as well, so the number in an error matches what an editor shows.
        ++number;
        const std::string where = "line " + std::to_string(number);
        // Blank, also as an editor leaves it: spaces, or the carriage return of a Windows line end.
        if (text.find_first_not_of(" \t\r") == std::string::npos) {
            if (!header) throw ContentError(name, where, "expected the header line");
            continue;
        }
        const json parsed = JsonText::Parse(text, name, where);
        if (!parsed.is_object()) throw ContentError(name, where, "not a JSON object");
        const Line line{parsed, name, where};
        if (!header) {
            header = true;
            line.OnlyKeys({"version", "seed", "scene", "level", "game_speed", "invincible", "shooting", "stored", "daily"});
            // Read with the widest range so that a version such as 7 gets the message about
            // versions below, not one about a range.
            const std::int64_t version =
                line.Integer("version", std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
            if (version != 1 && version != 2)
                throw ContentError(name, where + "/version",
                                   "unknown replay version " + std::to_string(version) + " (this build reads 1 and 2)");
            r.header.version = static_cast<int>(version);
            r.header.seed = line.Unsigned("seed");
            r.header.scene = line.Text("scene");
            // Empty would mean the start scene, where a play's inputs meet nothing to play.
            if (r.header.scene.empty()) line.Bad("scene", "a scene name");
            r.header.level =
                static_cast<int>(line.Integer("level", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
            // Older files have no assists: they were played without them.
            if (parsed.contains("game_speed"))
                r.header.gameSpeed = static_cast<int>(line.Integer("game_speed", Time::kSlowestSpeedPercent, 100));
            if (parsed.contains("invincible")) r.header.invincible = line.Flag("invincible");
            if (parsed.contains("shooting")) r.header.shooting = static_cast<int>(line.Integer("shooting", 0, 2));
            if (parsed.contains("stored")) r.header.stored = line.Stored("stored");
            if (parsed.contains("daily")) r.header.daily = line.Text("daily");
            continue;
        }
        // The "choice" key alone tells the two kinds of line apart; a line without it is read as a
        // sample.
        if (parsed.contains("choice")) {
            line.OnlyKeys({"f", "choice"});
            Choice c{line.Integer("f", 0, std::numeric_limits<std::int64_t>::max()), line.Text("choice")};
            if (c.name.empty()) line.Bad("choice", "the name of a choice");
            // A choice is taken up during a frame whose input line came before it.
            if (c.frame < LastFrame(r)) throw ContentError(name, where, "frames must not go back from line to line");
            r.choices.push_back(std::move(c));
            continue;
        }
        line.OnlyKeys({"f", "h", "v", "shoot", "dash", "still"});
        Sample s;
        s.frame = line.Integer("f", 0, std::numeric_limits<std::int64_t>::max());
        s.h = line.Axis("h");
        s.v = line.Axis("v");
        s.shoot = line.Flag("shoot");
        s.dash = line.Flag("dash");
        if (parsed.contains("still")) s.still = line.Flag("still");
        // A sample must be later than everything before it. After a sample and a choice at frame
        // 10, another choice at 10 is fine, but the next sample has to be at 11 or later.
        if ((!r.samples.empty() && s.frame <= r.samples.back().frame) || s.frame <= LastChoiceFrame(r))
            throw ContentError(name, where, "frames must grow from line to line");
        r.samples.push_back(s);
    }
    if (!header) throw ContentError(name, "", "empty replay file");
    return r;
}

std::string InputRecording::HeaderLine() const {
    json first{{"version", header.version}, {"seed", header.seed}, {"scene", header.scene}, {"level", header.level}};
    // Left out at their defaults, so a run without assists reads as it always did.
    if (header.gameSpeed != 100) first["game_speed"] = header.gameSpeed;
    // Written as 1 and not true, because Flag reads only numbers.
    if (header.invincible) first["invincible"] = 1;
    if (header.shooting != 0) first["shooting"] = header.shooting;
    if (!header.stored.empty()) first["stored"] = header.stored;
    if (!header.daily.empty()) first["daily"] = header.daily;
    return first.dump() + "\n";
}

std::string InputRecording::SampleLine(const Sample& s) {
    // The axis values are stored as doubles and written with enough digits to give the same float
    // when read back, so a replay gets exactly the recorded input.
    json line{{"f", s.frame}, {"h", s.h}, {"v", s.v}, {"shoot", s.shoot ? 1 : 0}, {"dash", s.dash ? 1 : 0}};
    if (s.still) line["still"] = 1;
    return line.dump() + "\n";
}

std::string InputRecording::ChoiceLine(const Choice& c) { return json{{"f", c.frame}, {"choice", c.name}}.dump() + "\n"; }

// Merges the two lists, each already in frame order, into the order Parse demands. Samples at 3
// and 8 with choices at 3 and 5 come out as sample 3, choice 3, choice 5, sample 8.
bool InputRecording::Save(const std::filesystem::path& file) const {
    std::string text = HeaderLine();
    auto choice = choices.begin();
    for (const Sample& s : samples) {
        // Strictly less: a choice at the sample's own frame has to follow it, and Parse refuses
        // the reverse.
        for (; choice != choices.end() && choice->frame < s.frame; ++choice) text += ChoiceLine(*choice);
        text += SampleLine(s);
    }
    // Choices at or after the last sample's frame are still left here.
    for (; choice != choices.end(); ++choice) text += ChoiceLine(*choice);
    std::string error;
    if (StagedFile::WriteWhole(file, text, error)) return true;
    Log::Error("cannot write the replay file " + file.string() + ": " + error);
    return false;
}

// Finds the latest sample at or before the frame, which holds until the next one because the
// recorder adds a sample only when the input changes. With samples at 0, 10 and 25, frame 12 gives
// the one from 10, and its frame field still says 10. The binary search needs the samples sorted
// by frame.
InputRecording::Sample InputRecording::At(std::int64_t frame) const {
    auto after = std::upper_bound(samples.begin(), samples.end(), frame,
                                  [](std::int64_t f, const Sample& s) { return f < s.frame; });
    // Before the first sample the input is the default one; the recorder compares its first frames
    // with that same default and writes nothing while they match.
    if (after == samples.begin()) return Sample{frame};
    return *(after - 1);
}

}  // namespace dw
