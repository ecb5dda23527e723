#include <gtest/gtest.h>

#include <cstdio>

#include "engine/app/App.hpp"
#include "engine/core/World.hpp"
#include "flow/GlobalValue.hpp"
#include "support/TempFolder.hpp"
#include "tools/bot/Bot.hpp"

namespace dw {
namespace {

constexpr int kLevels = 50;

class CampaignRun : public ::testing::TestWithParam<int> {};

// Every campaign level is won by the bot, headless with a fixed seed; the
// line it prints per level (outcome, stars, coins, game seconds) is the
// campaign's report.
TEST_P(CampaignRun, TheBotWinsTheLevel) {
    test::TempFolder folder;
    AppOptions options;
    options.headless = true;
    options.contentDir = DEEPWAKE_CONTENT_DIR;
    options.dataDir = folder.Path();
    options.scene = "Playing Campaign";
    options.seed = 7;
    GlobalValue::levelPlaying = GetParam();
    App app(options);
    app.world().AddSystem<Bot>(app.world(), app.input());
    EXPECT_EQ(app.Run(), 0);
    const RunReport& report = app.world().report;
    std::printf("CAMPAIGN level=%d outcome=%s stars=%d coins=%d game_seconds=%.2f\n", GetParam(),
                report.outcome.c_str(), report.stars, report.coins, app.world().time.time());
    EXPECT_EQ(report.outcome, "victory");
    GlobalValue::levelPlaying = 1;
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignRun, ::testing::Range(1, kLevels + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace dw
