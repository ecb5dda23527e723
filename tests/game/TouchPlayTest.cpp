#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/app/App.hpp"
#include "engine/input/InputSystem.hpp"
#include "session/GlobalValue.hpp"
#include "player/Player.hpp"
#include "support/RunDeepwake.hpp"
#include "support/TempFolder.hpp"
#include "tools/bot/Bot.hpp"
#include "tools/bot/MenuPilot.hpp"

namespace dw {
namespace {

// Every finger the game was touched with, and whether a key or a pad was ever used.
class HandsWatch : public System {
public:
    explicit HandsWatch(const InputSystem& input) : input_(input) {}
    int order() const override { return -240; }  // after the input is polled
    void BeginFrame() override {
        for (const PointerEvent& e : input_.pointerEvents()) {
            if (e.phase == PointerPhase::Down) fingers.insert(e.id);
        }
        otherHands = otherHands || input_.FirstKeyDown() || input_.FirstPadButtonDown();
    }
    const InputSystem& input_;
    std::set<std::int64_t> fingers;
    bool otherHands = false;
};

struct TouchCase {
    const char* name;
    std::string scene;    // "" from the start scene, through the menus
    std::string outcome;  // the run's end
    std::set<std::int64_t> fingers;  // the bot's fingers it must have used: 1 steers, 2 shoots, 3 dashes
};
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

class TouchOnly : public ::testing::TestWithParam<TouchCase> {};

// A touch screen is all the bot has: it taps through the menus, swipes the
// map, steers with one finger and shoots and dashes with others on the
// on-screen controls, and answers the prompts with them.
TEST_P(TouchOnly, TheBotWinsWithFingersAlone) {
    const TouchCase& c = GetParam();
    test::TempFolder folder;
    AppOptions options;
    options.headless = true;
    options.contentDir = DEEPWAKE_CONTENT_DIR;
    options.dataDir = folder.Path();
    options.scene = c.scene;
    options.seed = 7;
    App app(options);
    app.world().AddSystem<Bot>(app.world(), app.input(), BotSkill{}, true);
    app.world().AddSystem<MenuPilot>(app.world(), app.input(), 1, true);
    const auto& watch = app.world().AddSystem<HandsWatch>(app.input());
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.world().report.outcome, c.outcome);
    EXPECT_EQ(app.world().report.level, 1);
    EXPECT_FALSE(watch.otherHands);
    EXPECT_TRUE(GlobalValue::TutorialShoot()) << "the shoot prompt was met and answered";
    for (std::int64_t finger : c.fingers) EXPECT_TRUE(watch.fingers.count(finger)) << "finger " << finger;
    EXPECT_EQ(app.input().lastDevice(), InputDevice::Pointer);
}

const TouchCase kTouchCases[] = {
    {"LevelOneFromTheStart", "", "victory", {1, 2}},
    {"TheTutorial", "Tutorial", "victory", {1, 2, 3}},
};

INSTANTIATE_TEST_SUITE_P(Runs, TouchOnly, ::testing::ValuesIn(kTouchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Fingers on the controls drive the same named inputs as keys: a recorded touch run replays to the same end.
TEST(TouchRecording, ATouchRunReplaysAsItWasPlayed) {
    test::TempFolder folder;
    const std::string run = (folder.Path() / "touch.jsonl").string();
    test::RunOutput played = test::Deepwake("--headless --bot --input touch --level 1 --seed 7 --record " + run +
                                            " --data-dir " + (folder.Path() / "played").string());
    ASSERT_EQ(played.exitCode, 0);
    ASSERT_NE(played.result.find("outcome=victory"), std::string::npos) << played.result;
    test::RunOutput replayed = test::Deepwake("--headless --replay " + run + " --data-dir " + (folder.Path() / "replayed").string());
    EXPECT_EQ(replayed.exitCode, 0);
    EXPECT_EQ(replayed.result, played.result);
}

}  // namespace
}  // namespace dw
