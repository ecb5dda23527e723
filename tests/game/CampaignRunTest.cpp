#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "support/BotPlay.hpp"

namespace dw {
namespace {

constexpr int kLevels = 50;
constexpr int kLevelsPerSea = 10;

constexpr int kSeed = 7;
constexpr int kStarSeeds = 10;  // every star is taken on one of these

class CampaignRun : public ::testing::TestWithParam<int> {};

// Every campaign level is won by the bot, headless with a fixed seed; the
// line it prints per level (outcome, stars, coins, game seconds) is the
// campaign's report. Every big star lies on some line through the level: on
// one seed of ten at least the bot takes all three (seed 7 first, since it
// has just played it).
TEST_P(CampaignRun, TheBotWinsTheLevelAndTakesEveryStarOnOneSeedOfTen) {
    test::BotPlay play(GetParam(), kSeed);
    EXPECT_EQ(play.exitCode, 0);
    std::printf("CAMPAIGN level=%d outcome=%s stars=%d coins=%d game_seconds=%.2f\n", GetParam(),
                play.report.outcome.c_str(), play.report.stars, play.report.coins, play.gameSeconds);
    // The same in the test report (--gtest_output=xml), one row per level.
    RecordProperty("outcome", play.report.outcome);
    RecordProperty("stars", play.report.stars);
    RecordProperty("coins", play.report.coins);
    RecordProperty("game_seconds", std::to_string(play.gameSeconds));
    EXPECT_EQ(play.report.outcome, "victory");

    int allStarsOn = play.report.stars >= 3 ? kSeed : 0;
    for (int seed = 1; seed <= kStarSeeds && !allStarsOn; ++seed) {
        if (seed != kSeed && test::BotPlay(GetParam(), static_cast<std::uint64_t>(seed)).report.stars >= 3) allStarsOn = seed;
    }
    RecordProperty("all_stars_seed", allStarsOn);
    EXPECT_NE(allStarsOn, 0) << "no seed of " << kStarSeeds << " takes all three big stars: one lies off every line";
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignRun, ::testing::Range(1, kLevels + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

class HandsOff : public ::testing::TestWithParam<int> {};

// No level is won by letting go of the controls: the submarine that only rides
// the scroll meets rock or enough harm to sink.
TEST_P(HandsOff, LosesTheLevel) {
    test::BotSetup setup;
    setup.handsOff = true;
    test::BotPlay play(GetParam(), kSeed, setup);
    EXPECT_EQ(play.report.outcome, "gameover");
}

INSTANTIATE_TEST_SUITE_P(Campaign, HandsOff, ::testing::Range(1, kLevels + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

class FirstSea : public ::testing::TestWithParam<int> {};

// The first sea is where a new player learns the game: someone reacting a
// quarter of a second late and steering a little off still wins each of its
// levels, the boss included (deepwake-curve measures the rest of the curve).
TEST_P(FirstSea, IsWonByAPersonsHands) {
    test::BotPlay play(GetParam(), kSeed, {}, BotSkill::Human(kSeed));
    EXPECT_EQ(play.report.outcome, "victory");
}

INSTANTIATE_TEST_SUITE_P(Campaign, FirstSea, ::testing::Range(1, kLevelsPerSea + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace dw
