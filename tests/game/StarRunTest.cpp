#include <gtest/gtest.h>

#include <cstdint>

#include "support/BotPlay.hpp"

namespace dw {
namespace {

class StarRun : public ::testing::TestWithParam<int> {};

// It has to shoot the mines in its way, steer around the urchins and reach every big star.
TEST_P(StarRun, TheBotWinsWithAllThreeStars) {
    test::BotPlay play(GetParam(), 1);
    EXPECT_EQ(play.exitCode, 0);
    EXPECT_EQ(play.report.outcome, "victory");
    EXPECT_EQ(play.report.stars, 3);
    EXPECT_GT(play.report.coins, 3 * 5) << "the stars' coins and more";
    EXPECT_GT(play.witness.lowestHealth, 0);
    EXPECT_TRUE(play.witness.dashed) << "into the reward box";
}

INSTANTIATE_TEST_SUITE_P(Campaign, StarRun, ::testing::Values(1, 2, 7, 12, 21, 31),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

class HazardRun : public ::testing::TestWithParam<int> {};

// The showcase levels of the lasers, the jellyfish and mines, the movers and
// chasers, and the flames and triggers: the bot reads when and where each
// will hurt and comes through without a hit.
TEST_P(HazardRun, TheBotReadsTheHazardsAndComesThroughUnhurt) {
    for (std::uint64_t seed : {3, 11}) {
        test::BotPlay play(GetParam(), seed);
        EXPECT_EQ(play.exitCode, 0);
        EXPECT_EQ(play.report.outcome, "victory") << "seed " << seed;
        EXPECT_EQ(play.witness.lowestHealth, play.witness.fullHealth) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Showcase, HazardRun, ::testing::Values(7, 12, 21, 31),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace dw
