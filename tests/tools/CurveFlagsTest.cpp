/*
 * Checks which complaints CurveFlags raises about a table of bot results for a fifty-level
 * campaign. Each case starts from the same table, which raises none, bends a few numbers in it and
 * lists the exact messages expected. Cases come in pairs around a limit where possible, one just
 * inside it and one beyond, so a shifted threshold shows up as a failed case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/curve/CurveFlags.hpp"

namespace dw {
namespace {

// A campaign whose every sea's human-like win share sits on its target: ten
// plays of each level by each skill, all won by the sharp bot with three stars.
std::vector<LevelTally> OnTheCurve() {
    std::vector<LevelTally> levels;
    const int wins[] = {10, 9, 8, 7, 6};
    for (int level = 1; level <= 50; ++level) {
        // Levels count from 1, so level 10 gives 9 / 10 + 1 = sea 1 and level 11 gives sea 2. The
        // tenth level of each sea is its boss. A level of sea 4 gets wins[3] = 7 human-like wins
        // out of 10.
        const int sea = (level - 1) / 10 + 1;
        levels.push_back({level, sea, level % 10 == 0, 10, 10, 4, 10, wins[sea - 1], 0, 0});
    }
    return levels;
}

struct FlagCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*bend)(std::vector<LevelTally>&);
    std::vector<std::string> flags;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

// Takes the level's number, not its index; n must lie between 1 and the table's size, as the
// access is unchecked.
LevelTally& Level(std::vector<LevelTally>& levels, int n) { return levels[static_cast<std::size_t>(n - 1)]; }

// A bend must trip only the rule it is about. Level 30 at 2 wins leaves sea 3 at (9 * 8 + 2) / 100
// = 74%, close enough to its 80% that only the boss rule speaks.
const FlagCase kCases[] = {
    {"OnTheCurveFlagsNothing", [](std::vector<LevelTally>&) {}, {}},
    {"ALevelTheSharpBotLoses", [](std::vector<LevelTally>& l) { Level(l, 12).sharpWins = 9; },
     {"level 12: the sharp bot lost 1 of 10 plays"}},
    {"ALevelWithoutThreeStars",
     [](std::vector<LevelTally>& l) {
         Level(l, 3).sharpThreeStars = 0;
         // The message quotes both numbers, so they are set along with the missing stars.
         Level(l, 3).mostMissedX = 57, Level(l, 3).mostMissedPlays = 8;
     },
     {"level 3: the sharp bot never took all three stars in 10 plays (it left the one at x 57 in 8)"}},
    {"ASpikeAmongItsNeighbours", [](std::vector<LevelTally>& l) { Level(l, 37).humanWins = 4; },
     {"level 37: the human-like bot wins 40%, 30 points below its neighbours' 70%"}},
    {"TwentyPointsBelowIsStillOnTheCurve", [](std::vector<LevelTally>& l) { Level(l, 37).humanWins = 5; }, {}},
    // Sea 4 at 67% in all is within its 7 points of 70%; level 31 is the first of its sea: one neighbour.
    {"TheFirstOfASeaHasOneNeighbour", [](std::vector<LevelTally>& l) { Level(l, 31).humanWins = 4; },
     {"level 31: the human-like bot wins 40%, 30 points below its neighbours' 70%"}},
    {"ABossAStepUpIsFine", [](std::vector<LevelTally>& l) { Level(l, 30).humanWins = 6; }, {}},
    {"ABossLikeAWall", [](std::vector<LevelTally>& l) { Level(l, 30).humanWins = 2; },
     {"level 30: a wall, not a step: the human-like bot wins 20%, the rest of sea 3 80%"}},
    {"ABossEasierThanItsSea", [](std::vector<LevelTally>& l) { Level(l, 40).humanWins = 9; },
     {"level 40: no step up: the human-like bot wins 90%, more than the rest of sea 4's 70%"}},
    {"AnEasySea",
     [](std::vector<LevelTally>& l) {
         // The whole sea moves together, so no level stands out from its neighbours. At 70% it
         // only equals sea 4, so the rule against being easier than the sea before stays quiet.
         for (int n = 41; n <= 50; ++n) Level(l, n).humanWins = 7;
     },
     {"sea 5: the human-like bot wins 70%, its target is 60%"}},
    {"TheFirstSeaOnlyFailsBelowItsTarget",
     [](std::vector<LevelTally>& l) {
         // Six levels at 9 wins and four at 10 make 94 of 100, one point short. The untouched sea
         // at 100% raises nothing, as this target has no upper limit.
         for (int n = 1; n <= 6; ++n) Level(l, n).humanWins = 9;
     },
     {"sea 1: the human-like bot wins 94%, its target is 95% or more"}},
    {"ASeaEasierThanTheOneBefore",
     [](std::vector<LevelTally>& l) {
         // One change breaks two rules: 100% is far from the 80% target and also above sea 2's
         // 90%. Both messages are expected, in this order.
         for (int n = 21; n <= 30; ++n) Level(l, n).humanWins = 10;
         for (int n = 11; n <= 20; ++n) Level(l, n).humanWins = 9;
     },
     {"sea 3: the human-like bot wins 100%, its target is 80%",
      "sea 3: the human-like bot wins more (100%) than in the sea before (90%)"}},
};

class Flags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(Flags, NameTheLevelsAndSeasOffTheCurve) {
    std::vector<LevelTally> levels = OnTheCurve();
    GetParam().bend(levels);
    // Compares whole vectors, so an extra message, a missing one or a different order fails too.
    EXPECT_EQ(CurveFlags{}.Of(levels), GetParam().flags);
}

INSTANTIATE_TEST_SUITE_P(Campaign, Flags, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
