#pragma once
#include <string>
#include <vector>

namespace dw {

// What the plays of one level came to, for the curve's checks.
struct LevelTally {
    int level = 0;
    int sea = 1;
    bool boss = false;
    int sharpPlays = 0, sharpWins = 0, sharpThreeStars = 0;
    int humanPlays = 0, humanWins = 0;
    int mostMissedX = 0, mostMissedPlays = 0;  // the big star the sharp bot left behind most often, and how often

    double HumanWinShare() const { return humanPlays ? 100.0 * humanWins / humanPlays : 0; }
};

// The levels and seas off the campaign's curve: a level the sharp bot loses
// or never takes all three stars on, a level whose human-like win rate falls
// far below its neighbours' in its sea (a boss a little further: a step up,
// not a wall; nor one easier than the rest of its sea), a sea whose human-like win rate is off its target or above the
// sea before. One line each, naming the level or sea and the figures.
class CurveFlags {
public:
    static constexpr double kTargets[] = {95, 90, 80, 70, 60};  // the human-like bot's win share per sea, %
    double seaTolerance = 7;     // points a sea may miss its target by (the first may only do better)
    double neighbourDrop = 20;   // points a level may fall below its neighbours in the sea
    double bossDrop = 30;        // points a boss level may fall below the rest of its sea
    double bossAbove = 5;        // points a boss level may win more often than the rest of its sea: it is a step up

    std::vector<std::string> Of(const std::vector<LevelTally>& levels) const;

private:
    void LevelFlags(const std::vector<LevelTally>& levels, std::vector<std::string>& out) const;
    void SeaFlags(const std::vector<LevelTally>& levels, std::vector<std::string>& out) const;
};

}  // namespace dw
