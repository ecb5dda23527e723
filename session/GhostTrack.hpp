#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector2.hpp"

namespace dw {

// The path of one run: the submarine's position at every fixed step from the start of the play. The best run of a
// level is kept as ghosts/level_N.json in the data folder, the longest endless run as ghosts/endless.json and the
// longest of a day's daily challenge as ghosts/daily_YYYY-MM-DD.json (only that day's track is the same), and a
// later play of the same shows it beside the player. The file is read as untrusted: a damaged one, or one of
// another version, is refused with the reason.
class GhostTrack {
public:
    static constexpr int kVersion = 1;
    // Fifteen minutes of 0.02 s steps, far longer than any level: a play's buffer holds this many from its start,
    // so sampling never allocates; a longer run keeps its first fifteen minutes.
    static constexpr std::size_t kMaxPoints = 45000;

    int level = 0;                // the campaign level; 0 for an endless run
    std::string daily;            // the day of a daily challenge's run; empty for any other
    float step = 0.02f;           // seconds between two points
    std::vector<Vector2> points;  // the first at the play's first fixed step

    // ghosts/ beside the progress store, in the data folder; empty while no store is open.
    static std::filesystem::path Folder();
    // level_N.json in folder; for level 0, endless.json or the day's daily_YYYY-MM-DD.json.
    static std::filesystem::path FileFor(const std::filesystem::path& folder, int level, const std::string& daily = {});
    // "level 3", "the endless track", "the daily challenge of 2027-01-04": what a track is of, for the log.
    static std::string RunOf(int level, const std::string& daily);
    // Removes every ghost, with the rest of the player's data; a failure is logged.
    static void DeleteAll();
    // The track file holds; nullopt with problem set when it is missing, damaged or of another version.
    static std::optional<GhostTrack> Load(const std::filesystem::path& file, std::string& problem);
    // Written beside file and renamed over it, so a failed write leaves the ghost before it whole; false with
    // problem set when it could not be.
    bool Save(const std::filesystem::path& file, std::string& problem) const;

    // Seconds from the first point to the last.
    double Duration() const { return points.empty() ? 0.0 : static_cast<double>(points.size() - 1) * step; }
    // Where the run was `seconds` after its first point: between the two points around that moment, at the first
    // before it and at the last after its end. (0, 0) for a track without points.
    Vector2 At(double seconds) const;
};

}  // namespace dw
