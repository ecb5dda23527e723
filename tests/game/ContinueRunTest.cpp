#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/store/KeyValueStore.hpp"
#include "support/RunDeepwake.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

constexpr int kContinuePrice = 10;  // content/gems.json

void GiveGems(const test::TempFolder& data, int gems) {
    KeyValueStore store(data.Path());
    store.SetInt("NumberOfGems", gems);
}

int StoredInt(const test::TempFolder& data, const char* key) {
    KeyValueStore store(data.Path());
    return store.GetInt(key, -1);
}

std::string BotEndless(const test::TempFolder& data, const std::string& extra) {
    return "--headless --bot --scene \"Playing Endless\" --data-dir " + data.Path().string() + " " + extra;
}

struct GemsAtTheEnd {
    const char* name;
    int gems;             // in the store before the run
    bool takeContinues;   // the bot is told to buy them
    int continues;        // bought in the run
};
void PrintTo(const GemsAtTheEnd& c, std::ostream* os) { *os << c.name; }

class ContinueOfAnEndlessRun : public ::testing::TestWithParam<GemsAtTheEnd> {};

// The bot plays endless until it is lost; told to, it buys the continue on the end panel when its gems cover the
// price. The price is taken once, a second loss is not offered another, the run is kept once in the top ten (as
// it finally ended), and its recording replays to the same end with the gems it started with.
TEST_P(ContinueOfAnEndlessRun, PaysOnceAndReplaysTheSame) {
    const GemsAtTheEnd& c = GetParam();
    test::TempFolder data, again;
    GiveGems(data, c.gems);
    const std::string recording = (again / "run.jsonl").string();
    const test::RunOutput run =
        test::Deepwake(BotEndless(data, std::string(c.takeContinues ? "--take-continues " : "") + "--record " + recording));
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_NE(run.result.find("outcome=gameover"), std::string::npos) << run.result;
    EXPECT_EQ(std::max(0, run.Value("continues")), c.continues) << run.result;
    EXPECT_EQ(StoredInt(data, "NumberOfGems"), c.gems - c.continues * kContinuePrice);
    EXPECT_EQ(StoredInt(data, "BestDistance"), run.Value("distance"));
    {
        KeyValueStore store(data.Path());
        EXPECT_EQ(store.GetString("EndlessTop1").rfind(std::to_string(run.Value("distance")) + " ", 0), 0u);
        EXPECT_FALSE(store.HasKey("EndlessTop2")) << "one run, kept once";
    }

    const test::RunOutput replay = test::Deepwake("--headless --replay " + recording + " --data-dir " + again.Path().string());
    EXPECT_EQ(replay.exitCode, 0);
    EXPECT_EQ(replay.result, run.result);
}

INSTANTIATE_TEST_SUITE_P(Gems, ContinueOfAnEndlessRun,
                         ::testing::Values(GemsAtTheEnd{"Enough", kContinuePrice + 5, true, 1},
                                           GemsAtTheEnd{"EnoughForTwoButOfferedOnce", 4 * kContinuePrice, true, 1},
                                           GemsAtTheEnd{"TooFew", kContinuePrice - 1, true, 0},
                                           GemsAtTheEnd{"NotAskedFor", kContinuePrice + 5, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a continue bought the bot plays the run it always played, whatever gems there are.
TEST(EndlessWithGems, ChangeNothingWithoutAContinueBought) {
    test::TempFolder poor, rich;
    GiveGems(rich, 100);
    EXPECT_EQ(test::Deepwake(BotEndless(poor, "")).result, test::Deepwake(BotEndless(rich, "")).result);
}

// A recorded choice: level 1 with the controls let go ends on its first urchins, the continue is taken on the end
// panel, and the submarine, back with full health and a shield, drifts on until it is lost again. The replay
// plays with the gems its header holds, never the store's, and twice the same.
TEST(ContinueOfALevel, ARecordedContinueReplaysWithTheGemsItHeld) {
    test::TempFolder folder;
    const std::filesystem::path file = folder / "continued.jsonl";
    auto replay = [&](int gems) {
        std::ofstream(file) << R"({"version":2,"seed":1,"scene":"Playing Campaign","level":1,"stored":{"CharacterPicked":0,)"
                            << R"("NumberOfGems":)" << gems
                            << R"(,"TutoriaMove":1,"TutorialDash":1,"TutorialShoot":1,"_isCompleteTutorial":1}})" << "\n"
                            << R"({"f":1700,"choice":"continue"})" << "\n";
        test::TempFolder data;
        GiveGems(data, 3);
        const test::RunOutput run = test::Deepwake("--headless --replay " + file.string() + " --data-dir " + data.Path().string());
        EXPECT_EQ(StoredInt(data, "NumberOfGems"), 3) << "a replay neither needs nor spends the store's gems";
        return run;
    };
    const test::RunOutput first = replay(kContinuePrice);
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_NE(first.result.find("outcome=gameover"), std::string::npos) << first.result;
    EXPECT_EQ(first.Value("continues"), 1) << first.result;
    EXPECT_EQ(replay(kContinuePrice).result, first.result);

    const test::RunOutput without = replay(kContinuePrice - 1);
    EXPECT_EQ(without.Value("continues"), -1) << "too few gems held: the choice is not taken";
    EXPECT_LT(without.Value("distance"), first.Value("distance"));
}

}  // namespace
}  // namespace dw
