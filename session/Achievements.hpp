#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace dw {

// What an achievement asks for: one of the kinds the game can measure, with its figure.
enum class AchievementKind {
    LevelsWon,        // count: campaign levels won (the level reached)
    StarsTotal,       // count: stars over every level
    SeaStars,         // sea: every level of that sea won with three stars
    FlawlessLevel,    // level: that level won without a hit
    EndlessDistance,  // count: metres in one endless run
    SubmarinesOwned,  // count: submarines in the hangar, the first one included
    DailyStreak,      // count: daily challenges on days in a row
};

struct Achievement {
    std::string id;     // stored as "Achievement_" + id once earned
    AchievementKind kind = AchievementKind::LevelsWon;
    int figure = 0;     // the count, sea or level its kind asks for
    std::string title;  // string table keys
    std::string goal;
};

// What just happened, as far as achievements care; -1 (or false) where it says nothing.
struct AchievementEvent {
    int levelWon = -1;
    int hitsTaken = -1;  // in that win
    int endlessDistance = -1;
    int dailyStreak = -1;
    int submarinesOwned = -1;  // counted by the shipyard, the first one included
};

// The game's achievements, read from content/achievements.json (so a new one of a known kind needs no code),
// earned in the progress store and announced once each. A broken file is logged, naming the file and the
// place, and leaves the game without achievements for the run: never a reason to stop playing.
class Achievements {
public:
    static constexpr int kSeaLevels = 10;

    // Reads file; throws ContentError naming the file and the place when it is broken.
    static std::vector<Achievement> Read(const std::filesystem::path& file);
    // The content's list, read once per run.
    static const std::vector<Achievement>& All();
    // For a test or another content folder: the list to use from now on.
    static void Use(std::vector<Achievement> list);

    static bool Earned(const Achievement& a);
    // Earns what the event (with the stored progress) now meets; the ones newly earned, also queued for
    // the toast.
    static std::vector<const Achievement*> Check(const AchievementEvent& event);
    // The oldest earned achievement not yet announced, taken off the queue; null when none waits.
    static const Achievement* NextToAnnounce();

private:
    static bool Meets(const Achievement& a, const AchievementEvent& event);
    static inline std::vector<Achievement> list_;
    static inline bool loaded_ = false;
    static inline std::vector<std::string> announce_;
};

}  // namespace dw
