#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/store/KeyValueStore.hpp"
#include "support/RunDeepwake.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

using test::Deepwake;
using test::RunOutput;

// The whole front end as a gamepad player walks it: start scene and its
// splash, menu, map, level 1, victory under an interstitial the bot closes,
// Next, level 2, victory; the bot presses only the d-pad and A.
TEST(FrontEndFlow, TheBotWinsTwoLevelsThroughTheMenusClosingTheAdsOnTheWay) {
    test::TempFolder folder;
    RunOutput r = Deepwake("--headless --bot --plays 2 --data-dir " + folder.Path().string());
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_NE(r.result.find("RESULT outcome=victory scene=Playing Campaign level=2 "), std::string::npos) << r.result;
    KeyValueStore store(folder.Path());
    EXPECT_EQ(store.GetInt("LevelReached", 0), 2);
    EXPECT_GT(store.GetInt("LevelStars1", 0), 0);
    std::stringstream log;
    log << std::ifstream(folder.Path() / "deepwake.log").rdbuf();
    for (const char* line : {"ads: splash closed by the player", "ads: interstitial shown", "ads: interstitial closed by the player"}) {
        EXPECT_NE(log.str().find(line), std::string::npos) << line;
    }
}

// A new player's tutorial: every prompt freezes the play until the bot answers it as a player does.
TEST(FrontEndFlow, TheBotAnswersTheTutorialPromptsAndWins) {
    test::TempFolder folder;
    RunOutput r = Deepwake("--headless --scene Tutorial --bot --data-dir " + folder.Path().string());
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_NE(r.result.find("RESULT outcome=victory scene=Tutorial "), std::string::npos) << r.result;
}

}  // namespace
}  // namespace dw
