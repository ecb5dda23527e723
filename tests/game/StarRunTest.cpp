#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "engine/app/App.hpp"
#include "engine/core/World.hpp"
#include "flow/GameManager.hpp"
#include "flow/GlobalValue.hpp"
#include "player/Player.hpp"
#include "support/TempFolder.hpp"
#include "tools/bot/Bot.hpp"

namespace dw {
namespace {

// Watches the submarine to the end of a play: the least health it had, and
// whether it ever dashed.
class Witness : public System {
public:
    int order() const override { return 200; }
    void EndFrame() override {
        GameManager* game = GameManager::Instance;
        if (!game || !game->Player()) return;
        lowestHealth = std::min(lowestHealth, game->Player()->currentHealth);
        fullHealth = game->Player()->maxHealth;
        dashed = dashed || game->Player()->isDogging;
    }
    float lowestHealth = 1e9f;
    float fullHealth = 0;
    bool dashed = false;
};

// One whole play of a campaign level by the bot, in this process, headless
// on a fresh store, watched by a Witness.
struct BotPlay {
    RunReport report;
    Witness witness;

    BotPlay(int level, std::uint64_t seed) {
        test::TempFolder folder;
        AppOptions options;
        options.headless = true;
        options.contentDir = DEEPWAKE_CONTENT_DIR;
        options.dataDir = folder.Path();
        options.scene = "Playing Campaign";
        options.seed = seed;
        GlobalValue::levelPlaying = level;
        App app(options);
        app.world().AddSystem<Bot>(app.world(), app.input());
        auto& watching = app.world().AddSystem<Witness>();
        EXPECT_EQ(app.Run(), 0);
        report = app.world().report;
        witness = watching;
        GlobalValue::levelPlaying = 1;
    }
};

class StarRun : public ::testing::TestWithParam<int> {};

// It has to shoot the mines in its way, steer around the urchins and reach every big star.
TEST_P(StarRun, TheBotWinsWithAllThreeStars) {
    BotPlay play(GetParam(), 1);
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
        BotPlay play(GetParam(), seed);
        EXPECT_EQ(play.report.outcome, "victory") << "seed " << seed;
        EXPECT_EQ(play.witness.lowestHealth, play.witness.fullHealth) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Showcase, HazardRun, ::testing::Values(7, 12, 21, 31),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace dw
