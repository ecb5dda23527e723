/*
 * Finds, reads, writes and samples the recorded track of a run. Folder and FileFor settle which
 * file a run uses; Load puts its text through the JSON parser and HeaderProblem before it copies a
 * point, and Save writes the same keys back. At turns the evenly spaced points into a position
 * between them. Load and Save hand a failure back as a reason in problem, while DeleteAll logs its
 * own.
 */
#include "session/GhostTrack.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/FileContents.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/data/JsonText.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace dw {

namespace {

// The problem with a track's header, or empty when it is one this game writes.
std::string HeaderProblem(const nlohmann::json& root) {
    // The checks go from the outside in: find needs an object, and Load converts level, daily and
    // step without testing their types again.
    if (!root.is_object()) return "it is not a JSON object";
    const auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer()) return "it has no \"version\"";
    if (*version != GhostTrack::kVersion)
        return "it is of version " + version->dump() + ", this game reads " + std::to_string(GhostTrack::kVersion);
    const auto level = root.find("level");
    if (level == root.end() || !level->is_number_integer() || *level < 0) return "its \"level\" is missing or not a level";
    const auto daily = root.find("daily");
    // A daily is optional but goes only with level 0: a file with level 3 and a daily is refused.
    if (daily != root.end() && (!daily->is_string() || *level != 0)) return "its \"daily\" is not the day of an endless run";
    const auto step = root.find("step");
    // Zero is refused because At divides by step.
    if (step == root.end() || !step->is_number() || !(*step > 0.0 && *step <= 1.0))
        return "its \"step\" is missing or not between 0 and 1 s";
    const auto points = root.find("points");
    if (points == root.end() || !points->is_array()) return "it has no \"points\" list";
    // Points lie flat as x, y, x, y: Load reads element i + 1 for every even i, which would run
    // past the end of an odd list.
    if (points->size() % 2 != 0) return "its \"points\" list has an odd number of coordinates";
    if (points->size() > 2 * GhostTrack::kMaxPoints) return "its \"points\" list is longer than any run";
    return "";
}

}  // namespace

std::filesystem::path GhostTrack::Folder() {
    const KeyValueStore* store = KeyValueStore::Main();
    return store ? store->Path().parent_path() / "ghosts" : std::filesystem::path();
}

std::filesystem::path GhostTrack::FileFor(const std::filesystem::path& folder, int level, const std::string& daily) {
    // A level above 0 decides the name alone: level 3 gives level_3.json even when daily is
    // filled.
    if (level > 0) return folder / ("level_" + std::to_string(level) + ".json");
    return folder / (daily.empty() ? std::string("endless.json") : "daily_" + daily + ".json");
}

std::string GhostTrack::RunOf(int level, const std::string& daily) {
    if (level > 0) return "level " + std::to_string(level);
    return daily.empty() ? std::string("the endless track") : "the daily challenge of " + daily;
}

void GhostTrack::DeleteAll() {
    const std::filesystem::path folder = Folder();
    if (folder.empty()) return;
    std::error_code error;
    // A folder that does not exist is no error here, so deleting twice logs nothing.
    std::filesystem::remove_all(folder, error);
    if (error) Log::Error("the ghosts in " + folder.string() + " could not be deleted: " + error.message());
}

std::optional<GhostTrack> GhostTrack::Load(const std::filesystem::path& file, std::string& problem) {
    const std::optional<std::string> text = FileContents::Read(file, problem);
    if (!text) return std::nullopt;
    nlohmann::json root;
    try {
        root = JsonText::Parse(*text, file.string());
    } catch (const ContentError& error) {
        problem = error.what();
        return std::nullopt;
    }
    // An empty reason means the header passed, so problem is empty whenever a track is returned.
    problem = HeaderProblem(root);
    if (!problem.empty()) return std::nullopt;
    GhostTrack track;
    track.level = root["level"].get<int>();
    if (root.contains("daily")) track.daily = root["daily"].get<std::string>();
    track.step = root["step"].get<float>();
    const nlohmann::json& coordinates = root["points"];
    track.points.reserve(coordinates.size() / 2);
    for (std::size_t i = 0; i < coordinates.size(); i += 2) {
        const nlohmann::json& x = coordinates[i];
        const nlohmann::json& y = coordinates[i + 1];
        if (!x.is_number() || !y.is_number()) {
            problem = "point " + std::to_string(i / 2) + " is not two numbers";
            return std::nullopt;
        }
        const Vector2 point{x.get<float>(), y.get<float>()};
        // 1e300 is a valid JSON number but too large for a float, so the check comes after the
        // conversion.
        if (!point.IsFinite()) {
            problem = "point " + std::to_string(i / 2) + " is out of range";
            return std::nullopt;
        }
        track.points.push_back(point);
    }
    return track;
}

bool GhostTrack::Save(const std::filesystem::path& file, std::string& problem) const {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        problem = "its folder could not be made: " + error.message();
        return false;
    }
    // The suffix is appended to the whole name: level_3.json is first written as level_3.json.new
    // in the same folder.
    std::filesystem::path temporary = file;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << "{\"version\": " << kVersion << ", \"level\": " << level;
        if (!daily.empty()) out << ", \"daily\": " << nlohmann::json(daily).dump();
        out << ", \"step\": " << step << ",\n \"points\": [";
        char number[48];
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Millimetres are far finer than a pixel, and keep a minute's run near 50 kB.
            std::snprintf(number, sizeof number, "%s%.3f,%.3f", i == 0 ? "" : (i % 8 == 0 ? ",\n  " : ", "),
                          static_cast<double>(points[i].x), static_cast<double>(points[i].y));
            out << number;
        }
        out << "]}\n";
        // Flushing brings a full disk to light in the stream's state now; left to the destructor,
        // the error would be lost and a cut-off file renamed over the good one.
        out.flush();
        if (!out) {
            problem = "it could not be written as " + temporary.string();
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        // The message is built first, because remove reuses error and would overwrite the rename's
        // reason.
        problem = "it could not be renamed from " + temporary.string() + ": " + error.message();
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

// Divides the time by the step to get a fractional index, then blends the two points around it.
// With a step of 0.02, 0.05 s gives a place of about 2.5: halfway from point 2 to point 3.
Vector2 GhostTrack::At(double seconds) const {
    if (points.empty()) return {};
    // Negative times are raised to 0 before the cast, since a negative double has no defined value
    // as a size_t.
    const double place = std::max(0.0, seconds / static_cast<double>(step));
    const std::size_t before = static_cast<std::size_t>(place);
    // Blending needs a point after this one: with 4 points, index 3 already returns the last. A
    // single point is returned for every time.
    if (before + 1 >= points.size()) return points.back();
    const float between = static_cast<float>(place - static_cast<double>(before));
    return points[before] + (points[before + 1] - points[before]) * between;
}

}  // namespace dw
