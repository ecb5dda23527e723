#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/BotPlay.hpp"

namespace dw {
namespace {

constexpr int kLevels = 50;
constexpr int kLevelsPerSea = 10;

class CampaignRun : public ::testing::TestWithParam<int> {};

// Every campaign level is won by the bot, headless with a fixed seed; the
// line it prints per level (outcome, stars, coins, game seconds) is the
// campaign's report.
TEST_P(CampaignRun, TheBotWinsTheLevel) {
    test::BotPlay play(GetParam(), 7);
    EXPECT_EQ(play.exitCode, 0);
    std::printf("CAMPAIGN level=%d outcome=%s stars=%d coins=%d game_seconds=%.2f\n", GetParam(),
                play.report.outcome.c_str(), play.report.stars, play.report.coins, play.gameSeconds);
    // The same in the test report (--gtest_output=xml), one row per level.
    RecordProperty("outcome", play.report.outcome);
    RecordProperty("stars", play.report.stars);
    RecordProperty("coins", play.report.coins);
    RecordProperty("game_seconds", std::to_string(play.gameSeconds));
    EXPECT_EQ(play.report.outcome, "victory");
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignRun, ::testing::Range(1, kLevels + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

class HandsOff : public ::testing::TestWithParam<int> {};

// No level is won by letting go of the controls: the submarine that only rides
// the scroll meets rock or enough harm to sink.
TEST_P(HandsOff, LosesTheLevel) {
    test::BotSetup setup;
    setup.handsOff = true;
    test::BotPlay play(GetParam(), 7, setup);
    EXPECT_EQ(play.report.outcome, "gameover");
}

INSTANTIATE_TEST_SUITE_P(Campaign, HandsOff, ::testing::Range(1, kLevels + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

class FirstSea : public ::testing::TestWithParam<int> {};

// The first sea is where a new player learns the game: someone reacting a
// quarter of a second late and steering a little off still wins each of its
// levels, the boss included (deepwake-curve measures the rest of the curve).
TEST_P(FirstSea, IsWonByAPersonsHands) {
    test::BotPlay play(GetParam(), 7, {}, BotSkill::Human(7));
    EXPECT_EQ(play.report.outcome, "victory");
}

INSTANTIATE_TEST_SUITE_P(Campaign, FirstSea, ::testing::Range(1, kLevelsPerSea + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace dw
