#include <gtest/gtest.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/App.hpp"
#include "engine/core/RunReport.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputRecording.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "session/CharacterHolder.hpp"
#include "session/GlobalValue.hpp"
#include "support/RunDeepwake.hpp"
#include "support/TempFolder.hpp"
#include "tools/bot/Bot.hpp"

namespace dw {
namespace {

using test::Deepwake;
using test::RunOutput;

// A bot run on a fresh store, recorded, and its replay on another fresh store.
struct BotRun {
    test::TempFolder folder;
    RunOutput played;
    RunOutput again;

    explicit BotRun(const std::string& what) {
        const std::string replay = (folder.Path() / "run.jsonl").string();
        played =
            Deepwake("--headless " + what + " --bot --seed 7 --record " + replay + " --data-dir " + data().string());
        again = Deepwake("--headless --replay " + replay + " --data-dir " + (folder.Path() / "again").string());
    }
    std::filesystem::path data() const { return folder.Path() / "data"; }
};

struct PlayCase {
    const char* name;
    const char* args;
    const char* result;  // how the RESULT line starts
};
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class WholeLevel : public ::testing::TestWithParam<PlayCase> {};

TEST_P(WholeLevel, TheBotFinishesItAndItsReplayEndsTheSameWay) {
    BotRun run(GetParam().args);
    ASSERT_EQ(run.played.exitCode, 0);
    EXPECT_EQ(run.played.result.rfind(GetParam().result, 0), 0u) << run.played.result;
    EXPECT_EQ(run.again.exitCode, 0);
    EXPECT_EQ(run.again.result, run.played.result);
}

INSTANTIATE_TEST_SUITE_P(
    Plays, WholeLevel,
    ::testing::Values(PlayCase{"Level1", "--level 1", "RESULT outcome=victory scene=Playing Campaign level=1"},
                      PlayCase{"Level2", "--level 2", "RESULT outcome=victory scene=Playing Campaign level=2"},
                      PlayCase{"Level7Lasers", "--level 7", "RESULT outcome=victory scene=Playing Campaign level=7"},
                      PlayCase{"Level12JellyfishAndMines", "--level 12",
                               "RESULT outcome=victory scene=Playing Campaign level=12"},
                      PlayCase{"Level21MoversAndChasers", "--level 21",
                               "RESULT outcome=victory scene=Playing Campaign level=21"},
                      PlayCase{"Level31FlamesAndTriggers", "--level 31",
                               "RESULT outcome=victory scene=Playing Campaign level=31"},
                      PlayCase{"TheBossLevel", "--level 10", "RESULT outcome=victory scene=Playing Campaign level=10"},
                      PlayCase{"TutorialAnsweringItsPrompts", "--scene Tutorial",
                               "RESULT outcome=victory scene=Tutorial"}),
    [](const auto& info) { return std::string(info.param.name); });

// A new player's endless run: the tutorial segments, then the groups, until
// the trench ends it. Its best distance, its coins and the finished tutorial
// are on disk once the program has exited.
TEST(WholeEndlessRun, TheBotGoesPast300MetresAndItsReplayEndsTheSameWay) {
    BotRun run("--scene \"Playing Endless\"");
    ASSERT_EQ(run.played.exitCode, 0);
    EXPECT_EQ(run.played.result.rfind("RESULT outcome=gameover scene=Playing Endless", 0), 0u) << run.played.result;
    const int metres = run.played.Value("distance");
    EXPECT_GE(metres, 300) << run.played.result;
    EXPECT_EQ(run.again.exitCode, 0);
    EXPECT_EQ(run.again.result, run.played.result);

    KeyValueStore store(run.data());
    KeyValueStore::SetMain(&store);
    EXPECT_EQ(GlobalValue::BestDistance(), metres);
    EXPECT_EQ(GlobalValue::CompleteTutorial(), 1);
    EXPECT_EQ(GlobalValue::SavedCoins(), 200 + run.played.Value("coins")) << "past 100 m the run's coins are credited";
    KeyValueStore::SetMain(nullptr);
}

// A run recorded on a store whose choices change the play replays the same on a fresh store, and the
// replay leaves that store alone.
struct StoredChoice {
    const char* name;
    std::vector<std::pair<const char*, int>> stored;
    const char* play;    // what the recorded run plays
    const char* result;  // how its RESULT line starts
};
void PrintTo(const StoredChoice& c, std::ostream* os) { *os << c.name; }

class RecordedChoices : public ::testing::TestWithParam<StoredChoice> {};

TEST_P(RecordedChoices, ReplayTheSameOnAFreshStoreAndLeaveItAlone) {
    test::TempFolder folder;
    const std::string replay = (folder.Path() / "run.jsonl").string();
    {
        KeyValueStore store(folder.Path() / "recorded");
        for (const auto& [key, value] : GetParam().stored) store.SetInt(key, value);
    }
    RunOutput played = Deepwake(std::string("--headless --seed 7 ") + GetParam().play + " --record " + replay +
                                " --data-dir " + (folder.Path() / "recorded").string());
    ASSERT_EQ(played.exitCode, 0);
    EXPECT_EQ(played.result.rfind(GetParam().result, 0), 0u) << played.result;
    RunOutput again = Deepwake("--headless --replay " + replay + " --data-dir " + (folder.Path() / "fresh").string());
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.result, played.result);

    KeyValueStore fresh(folder.Path() / "fresh");
    for (const auto& [key, value] : GetParam().stored) EXPECT_FALSE(fresh.HasKey(key)) << key;
}

const StoredChoice kChoices[] = {
    // Left to drift, the submarine comes through the lasers of level 7 only because nothing hurts it.
    {"SlowerAndInvincible", {{"GameSpeed", 60}, {"Invincible", 1}}, "--level 7", "RESULT outcome=victory"},
    // The Dart collects other coins than the Minnow a fresh store has: the replay took the store's.
    {"TheDart", {{"CharacterPicked", CharacterHolder::IdentityOf("submarine_dart")}}, "--level 3 --bot",
     "RESULT outcome=victory"},
    // A fresh store's endless run opens with the tutorial segments, which a player who has seen them never meets.
    {"TutorialsSeen",
     {{"TutoriaMove", 1}, {"TutorialShoot", 1}, {"TutorialDash", 1}, {"_isCompleteTutorial", 1}},
     "--scene \"Playing Endless\" --bot",
     "RESULT outcome=gameover scene=Playing Endless"},
};

INSTANTIATE_TEST_SUITE_P(Stores, RecordedChoices, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

// A player who pauses with the pause key and resumes with the pad's A on the
// focused Resume button (the menu takes that in the frame's input, before
// anything else runs).
class Pauser : public System {
public:
    Pauser(World& world, InputSystem& input, std::int64_t pauseAt, std::int64_t resumeAt)
        : world_(world), input_(input), pauseAt_(pauseAt), resumeAt_(resumeAt) {}
    int order() const override { return -260; }  // before the UI reads the pad
    void BeginFrame() override {
        const std::int64_t frame = world_.time.frameCount();
        input_.InjectButton("Pause", frame == pauseAt_);
        input_.InjectPadButton(PadButton::South, frame == resumeAt_);
    }

private:
    World& world_;
    InputSystem& input_;
    std::int64_t pauseAt_, resumeAt_;
};

// A pause leaves nothing in the recording but frames in which the play stood
// still; the replay holds still on them, so every input after the pause
// meets the play where it met it when it was recorded.
TEST(PausedRun, ReplaysTheSameWithThePauseHeldStill) {
    test::TempFolder folder;
    const std::filesystem::path replay = folder.Path() / "run.jsonl";
    AppOptions options;
    options.headless = true;
    options.contentDir = DEEPWAKE_CONTENT_DIR;
    options.dataDir = folder.Path() / "played";
    options.scene = "Playing Campaign";
    options.seed = 7;
    GlobalValue::levelPlaying = 7;
    RunReport played;
    std::int64_t frames = 0;
    char gameSeconds[32] = {};
    {
        App app(options);
        app.world().AddSystem<Bot>(app.world(), app.input());
        app.world().AddSystem<Pauser>(app.world(), app.input(), 900, 1100);
        InputRecording::Header header;
        header.level = 7;
        app.Record(replay, header);
        ASSERT_EQ(app.Run(), 0);
        played = app.world().report;
        frames = app.world().time.frameCount();
        std::snprintf(gameSeconds, sizeof gameSeconds, "game_seconds=%.2f ", app.world().time.time());
    }
    GlobalValue::levelPlaying = 1;
    ASSERT_EQ(played.outcome, "victory");
    RunOutput again = Deepwake("--headless --replay " + replay.string() + " --data-dir " + (folder.Path() / "again").string());
    EXPECT_EQ(again.result.rfind("RESULT outcome=victory", 0), 0u) << again.result;
    EXPECT_EQ(again.Value("frames"), frames);
    EXPECT_NE(again.result.find(gameSeconds), std::string::npos) << "the same game time: " << gameSeconds << "\n" << again.result;
    EXPECT_EQ(again.Value("distance"), played.distance);
    EXPECT_EQ(again.Value("coins"), played.coins);
    EXPECT_EQ(again.Value("stars"), played.stars);
}

TEST(WindowRun, ARunRecordedInAWindowReplaysHeadlessToTheSameEnd) {
    // A window draws every frame with its stepped objects between two steps;
    // none of that may reach the play.
    test::TempFolder folder;
    const std::string replay = (folder.Path() / "run.jsonl").string();
    RunOutput played = Deepwake("--level 1 --bot --seed 7 --frames 240 --record " + replay + " --data-dir " +
                                (folder.Path() / "window").string());
    ASSERT_EQ(played.exitCode, 0);
    ASSERT_NE(played.result.find("frames=240"), std::string::npos) << played.result;
    RunOutput again = Deepwake("--headless --replay " + replay + " --frames 240 --data-dir " +
                               (folder.Path() / "headless").string());
    EXPECT_EQ(again.result, played.result);
}

}  // namespace
}  // namespace dw
