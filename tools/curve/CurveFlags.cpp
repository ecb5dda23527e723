/*
 * Turns the tallies of the played levels into lines of text, one for each way a level or sea
 * breaks the curve. Of runs the checks on single levels first and those on whole seas after, both
 * adding to the same list, so the lines come out in that order. The level checks read a level's
 * neighbours by their place in the list, so the tallies must be sorted by level. Shares are
 * percentages from 0 to 100, and a share of -1 stands for a sea without plays.
 */
#include "tools/curve/CurveFlags.hpp"

#include <cmath>
#include <cstdio>
#include <map>

namespace dw {
namespace {

std::string Printed(const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// The human-like win share of the levels of a sea, boss levels left out when asked.
double SeaShare(const std::vector<LevelTally>& levels, int sea, bool withBoss) {
    // Pools the plays instead of averaging the levels: 4 wins of 5 and 2 wins of 10 make 6 of 15,
    // or 40%. With no plays the result is -1, which callers test for before they compare.
    int plays = 0, wins = 0;
    for (const LevelTally& l : levels) {
        if (l.sea != sea || (l.boss && !withBoss)) continue;
        plays += l.humanPlays;
        wins += l.humanWins;
    }
    return plays ? 100.0 * wins / plays : -1;
}

}  // namespace

std::vector<std::string> CurveFlags::Of(const std::vector<LevelTally>& levels) const {
    std::vector<std::string> out;
    LevelFlags(levels, out);
    SeaFlags(levels, out);
    return out;
}

void CurveFlags::LevelFlags(const std::vector<LevelTally>& levels, std::vector<std::string>& out) const {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelTally& l = levels[i];
        if (l.sharpWins < l.sharpPlays) {
            out.push_back(Printed("level %d: the sharp bot lost %d of %d plays", l.level, l.sharpPlays - l.sharpWins,
                                  l.sharpPlays));
        }
        if (l.sharpPlays > 0 && l.sharpThreeStars == 0) {
            out.push_back(Printed("level %d: the sharp bot never took all three stars in %d plays (it left the one at x %d in %d)",
                                  l.level, l.sharpPlays, l.mostMissedX, l.mostMissedPlays));
        }
        // The checks below divide up the human-like bot's plays; without any, a share of 0 would
        // read as a level nobody can win.
        if (l.humanPlays == 0) continue;
        if (l.boss) {
            const double rest = SeaShare(levels, l.sea, false);
            // With the rest of the sea at 80% and a bossDrop of 30, a boss is flagged below 50%;
            // 50% itself passes.
            if (rest >= 0 && l.HumanWinShare() < rest - bossDrop) {
                out.push_back(Printed("level %d: a wall, not a step: the human-like bot wins %.0f%%, the rest of sea %d %.0f%%",
                                      l.level, l.HumanWinShare(), l.sea, rest));
            }
            // The first sea stays kind to a new player, its boss too.
            if (l.sea > 1 && rest >= 0 && l.HumanWinShare() > rest + bossAbove) {
                out.push_back(Printed("level %d: no step up: the human-like bot wins %.0f%%, more than the rest of sea %d's %.0f%%",
                                      l.level, l.HumanWinShare(), l.sea, rest));
            }
            continue;
        }
        // Its neighbours: the levels either side in the same sea, bosses aside.
        double sum = 0;
        int count = 0;
        // For the first level i - 1 wraps round to the largest size_t, which the test against
        // levels.size() throws out like the place past the end.
        for (std::size_t j : {i - 1, i + 1}) {
            if (j >= levels.size() || levels[j].sea != l.sea || levels[j].boss || levels[j].humanPlays == 0) continue;
            sum += levels[j].HumanWinShare();
            ++count;
        }
        // Neighbours at 80% and 60% average 70%, so with a neighbourDrop of 20 a level is flagged
        // below 50%. A level with one usable neighbour is held against that one alone.
        if (count > 0 && l.HumanWinShare() < sum / count - neighbourDrop) {
            out.push_back(Printed("level %d: the human-like bot wins %.0f%%, %.0f points below its neighbours' %.0f%%",
                                  l.level, l.HumanWinShare(), sum / count - l.HumanWinShare(), sum / count));
        }
    }
}

void CurveFlags::SeaFlags(const std::vector<LevelTally>& levels, std::vector<std::string>& out) const {
    double before = -1;
    for (int sea = 1; sea <= static_cast<int>(std::size(kTargets)); ++sea) {
        const double share = SeaShare(levels, sea, true);
        // Leaves before as it is, so the next sea with plays is compared with the last one that
        // had some.
        if (share < 0) continue;
        const double target = kTargets[sea - 1];
        // The first sea has only a lower limit. For sea 2, with a target of 90 and a tolerance of
        // 7, 83% to 97% passes.
        const bool off = sea == 1 ? share < target : std::fabs(share - target) > seaTolerance;
        if (off) {
            out.push_back(Printed("sea %d: the human-like bot wins %.0f%%, its target is %.0f%%%s", sea, share, target,
                                  sea == 1 ? " or more" : ""));
        }
        if (before >= 0 && share > before) {
            out.push_back(Printed("sea %d: the human-like bot wins more (%.0f%%) than in the sea before (%.0f%%)", sea,
                                  share, before));
        }
        before = share;
    }
}

}  // namespace dw
