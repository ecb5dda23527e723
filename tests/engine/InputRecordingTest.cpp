/*
 * Checks that an input recording survives being saved and loaded, and that a malformed one is
 * refused with the place of the fault. A recording is a JSON header line followed by JSON lines
 * for input samples and menu choices, ordered by frame. The tests fill the fields, save, load back
 * and compare, in two cases also reading the raw text to pin the format. Broken replays come from
 * a table, and loading them must throw a ContentError whose text names the line and, where there
 * is one, the key.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/data/ContentError.hpp"
#include "engine/input/InputRecording.hpp"
#include "support/ContentFolder.hpp"

namespace dw {
namespace {

TEST(InputRecordingTest, SavedRecordingLoadsBackAndHoldsValuesBetweenLines) {
    ContentFolder folder;
    InputRecording r;
    r.header = {42, "Playing Campaign", 3};
    r.header.stored = {{"CharacterPicked", 108397449}, {"TutorialDash", 1}};
    // The values are frame, h, v, shoot and dash. Frames may have gaps, since a sample stands
    // until the next one.
    r.samples = {{0, 0, 0, false, false}, {10, 1.5f, -0.25f, true, false}, {25, -2, 0.1f, false, true}};
    // An ASSERT, because loading a file that was not saved would hide the real cause behind a
    // second error.
    ASSERT_TRUE(r.Save(folder.dir() / "run.jsonl"));
    InputRecording back = InputRecording::Load(folder.dir() / "run.jsonl");
    EXPECT_EQ(back.header.seed, 42u);
    EXPECT_EQ(back.header.stored, r.header.stored);
    EXPECT_EQ(back.header.scene, "Playing Campaign");
    EXPECT_EQ(back.header.level, 3);
    ASSERT_EQ(back.samples.size(), 3u);
    EXPECT_EQ(back.samples[2].h, -2.0f);
    EXPECT_EQ(back.samples[1].v, -0.25f);
    // With samples at frames 0, 10 and 25, frame 9 still reads the first, 10 is where the second
    // begins, 24 is its last frame, and 1000 lies past the end and keeps the third.
    EXPECT_EQ(back.At(9).h, 0);
    EXPECT_EQ(back.At(10).h, 1.5f);
    EXPECT_TRUE(back.At(24).shoot);
    EXPECT_TRUE(back.At(1000).dash);
}

// The assists ride in the header, left out at their defaults so that a file
// of a run without them reads as older builds wrote it.
TEST(InputRecordingTest, TheAssistsRideInTheHeaderAndDefaultWhenAbsent) {
    ContentFolder folder;
    InputRecording r;
    // After seed, scene and level come the game speed, 60, and the invincible flag.
    r.header = {7, "Playing Campaign", 1, 60, true};
    ASSERT_TRUE(r.Save(folder.dir() / "assisted.jsonl"));
    InputRecording back = InputRecording::Load(folder.dir() / "assisted.jsonl");
    EXPECT_EQ(back.header.gameSpeed, 60);
    EXPECT_TRUE(back.header.invincible);

    // Assigning a whole new header also resets the two assists, so nothing of the 60 or the true
    // carries over into this file.
    r.header = {7, "Playing Campaign", 1};
    ASSERT_TRUE(r.Save(folder.dir() / "plain.jsonl"));
    std::ifstream plain(folder.dir() / "plain.jsonl");
    std::string header;
    std::getline(plain, header);
    // Compared as a whole line, so a new header key that is written even at its default breaks
    // this test. The keys come in alphabetical order, not in the order of the fields.
    EXPECT_EQ(header + "\n", "{\"level\":1,\"scene\":\"Playing Campaign\",\"seed\":7,\"version\":2}\n");
    back = InputRecording::Load(folder.dir() / "plain.jsonl");
    EXPECT_EQ(back.header.gameSpeed, 100);
    EXPECT_FALSE(back.header.invincible);
}

// Frames on which the play stood still are marked from version 2 on; a
// version 1 file reads as it did and says nothing about them.
TEST(InputRecordingTest, StillFramesAreMarkedAndOlderFilesStillRead) {
    ContentFolder folder;
    InputRecording r;
    r.header.scene = "Playing Campaign";
    // The sixth value marks a still frame. The sample at 40 repeats the input of the one at 0 and
    // differs in the mark alone, so it must not be dropped as unchanged; the mark holds for frames
    // 40 to 99.
    r.samples = {{0, 1, 0, false, false}, {40, 1, 0, false, false, true}, {100, 1, 0, false, false}};
    ASSERT_TRUE(r.Save(folder.dir() / "paused.jsonl"));
    InputRecording back = InputRecording::Load(folder.dir() / "paused.jsonl");
    EXPECT_EQ(back.header.version, 2);
    EXPECT_FALSE(back.At(39).still);
    EXPECT_TRUE(back.At(99).still);
    EXPECT_FALSE(back.At(100).still);
    // Version 1 input lines have no mark, so it must read as false, and the loaded header must
    // keep version 1 rather than the 2 that Save writes.
    folder.Write("old.jsonl", "{\"version\":1,\"seed\":3,\"scene\":\"a\",\"level\":1}\n{\"f\":0,\"h\":1,\"v\":0,\"shoot\":0,\"dash\":0}\n");
    InputRecording old = InputRecording::Load(folder.dir() / "old.jsonl");
    EXPECT_EQ(old.header.version, 1);
    EXPECT_FALSE(old.At(5).still);
}

// A choice made on a menu (a continue) is saved between the input lines around its frame and reads back in order.
TEST(InputRecordingTest, ChoicesSitAmongTheInputLinesByTheirFrame) {
    ContentFolder folder;
    InputRecording r;
    r.header.scene = "Playing Endless";
    r.samples = {{0, 1, 0, false, false}, {40, 0, 0, false, false}, {90, 1, 0, false, false}};
    // One choice falls on the frame of a sample and one after the last sample, the two spots where
    // merging both lists by frame could go wrong.
    r.choices = {{40, "continue"}, {95, "continue"}};
    ASSERT_TRUE(r.Save(folder.dir() / "continued.jsonl"));
    std::ifstream in(folder.dir() / "continued.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // One header, three samples and two choices. In order they are the header, 0, 40, choice 40,
    // 90, choice 95, so the choices sit at indexes 3 and 5. On a shared frame the sample goes
    // first, which is the order the reader demands.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3], "{\"choice\":\"continue\",\"f\":40}");
    EXPECT_EQ(lines[5], "{\"choice\":\"continue\",\"f\":95}");
    const InputRecording back = InputRecording::Load(folder.dir() / "continued.jsonl");
    ASSERT_EQ(back.choices.size(), 2u);
    EXPECT_EQ(back.choices[1].frame, 95);
    EXPECT_EQ(back.choices[1].name, "continue");
    EXPECT_EQ(back.samples.size(), 3u);
}

TEST(InputRecordingTest, BlankLinesAreSkippedWithTheirSpacesAndWindowsLineEnds) {
    // Parse takes the text itself, with a file name beside it. The blank lines come after the
    // header, because a blank first line is refused, as a row below shows.
    InputRecording r = InputRecording::Parse(
        "{\"version\":2,\"seed\":1,\"scene\":\"a\",\"level\":1}\r\n\r\n  \n{\"f\":3,\"h\":1,\"v\":0,\"shoot\":0,\"dash\":0}\r\n\r\n",
        "edited.jsonl");
    ASSERT_EQ(r.samples.size(), 1u);
    EXPECT_EQ(r.samples[0].frame, 3);
}

// One broken file: its test name, its full text, and a part of the error that must appear.
struct BadReplay {
    const char* name;
    const char* text;
    const char* message;
};
void PrintTo(const BadReplay& c, std::ostream* os) { *os << c.name; }

class BrokenReplay : public ::testing::TestWithParam<BadReplay> {};

// Goes through a real file, so Load's reading is covered along with the parsing. FAIL() is reached
// when Load accepts the text, and an exception of another type escapes the catch, which GoogleTest
// reports as a failure too.
TEST_P(BrokenReplay, NamesTheLineAndTheProblem) {
    ContentFolder folder;
    folder.Write("bad.jsonl", GetParam().text);
    try {
        InputRecording::Load(folder.dir() / "bad.jsonl");
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// A row should break one rule and be correct otherwise, or an earlier check may answer in its
// place. 1e308 is a valid JSON number that fits no integer field, and the level 2147483648 is one
// past a 32-bit int. Samples need strictly growing frames, while a choice may share the frame of
// the sample before it: choice 4 after sample 5 goes back, and sample 4 after choice 4 does not
// grow.
const BadReplay kBadReplays[] = {
    {"Empty", "", "empty replay file"},
    {"NotJson", "{\"version\":1,\"seed\":1,\"scene\":\"a\",\"level\":1}\nnonsense\n", "line 2: not valid JSON"},
    {"NewerVersion", "{\"version\":3,\"seed\":1,\"scene\":\"a\",\"level\":1}\n",
     "line 1/version: unknown replay version 3 (this build reads 1 and 2)"},
    {"StoredNotAnObject", "{\"version\":2,\"seed\":1,\"scene\":\"a\",\"level\":1,\"stored\":5}\n",
     "line 1/stored: wrong type: expected an object of at most 32 named integers"},
    {"StoredBeyondAnInt", "{\"version\":2,\"seed\":1,\"scene\":\"a\",\"level\":1,\"stored\":{\"TutorialDash\":18446744073709551615}}\n",
     "line 1/stored/TutorialDash: expected an integer"},
    {"EmptyScene", "{\"version\":2,\"seed\":1,\"scene\":\"\",\"level\":1}\n", "line 1/scene: wrong type: expected a scene name"},
    {"MissingScene", "{\"version\":1,\"seed\":1,\"level\":1}\n", "missing \"scene\""},
    {"WrongType", "{\"version\":1,\"seed\":1,\"scene\":\"a\",\"level\":1}\n{\"f\":0,\"h\":\"left\",\"v\":0,\"shoot\":0,\"dash\":0}\n",
     "line 2/h: wrong type"},
    {"BlankFirstLine", "\n{\"version\":1,\"seed\":1,\"scene\":\"a\",\"level\":1}\n", "line 1: expected the header line"},
    {"HugeVersion", "{\"version\":1e308,\"seed\":1,\"scene\":\"a\",\"level\":1}\n", "line 1/version: wrong type"},
    {"HugeSeed", "{\"version\":1,\"seed\":1e308,\"scene\":\"a\",\"level\":1}\n", "line 1/seed: wrong type"},
    {"NegativeSeed", "{\"version\":1,\"seed\":-1,\"scene\":\"a\",\"level\":1}\n", "line 1/seed: wrong type"},
    {"LevelBeyondAnInt", "{\"version\":1,\"seed\":1,\"scene\":\"a\",\"level\":2147483648}\n", "line 1/level: wrong type"},
    {"UnknownHeaderKey", "{\"version\":1,\"seed\":1,\"scene\":\"a\",\"level\":1,\"speed\":2}\n", "line 1/speed: unknown key"},
    {"GameSpeedTooSlow", "{\"version\":1,\"seed\":1,\"scene\":\"a\",\"level\":1,\"game_speed\":40}\n",
     "line 1/game_speed: wrong type: expected an integer from 50 to 100"},
    {"GameSpeedAsText", "{\"version\":1,\"seed\":1,\"scene\":\"a\",\"level\":1,\"game_speed\":\"slow\"}\n",
     "line 1/game_speed: wrong type"},
    {"InvincibleNeitherZeroNorOne", "{\"version\":1,\"seed\":1,\"scene\":\"a\",\"level\":1,\"invincible\":true}\n",
     "line 1/invincible: wrong type"},
    {"HugeFrame", "{\"version\":1,\"seed\":1,\"scene\":\"a\",\"level\":1}\n{\"f\":1e308,\"h\":0,\"v\":0,\"shoot\":0,\"dash\":0}\n",
     "line 2/f: wrong type"},
    {"NegativeFrame", "{\"version\":1,\"seed\":1,\"scene\":\"a\",\"level\":1}\n{\"f\":-1,\"h\":0,\"v\":0,\"shoot\":0,\"dash\":0}\n",
     "line 2/f: wrong type"},
    {"HugeShoot", "{\"version\":1,\"seed\":1,\"scene\":\"a\",\"level\":1}\n{\"f\":0,\"h\":0,\"v\":0,\"shoot\":1e308,\"dash\":0}\n",
     "line 2/shoot: wrong type"},
    {"DashNeitherZeroNorOne", "{\"version\":1,\"seed\":1,\"scene\":\"a\",\"level\":1}\n{\"f\":0,\"h\":0,\"v\":0,\"shoot\":0,\"dash\":2}\n",
     "line 2/dash: wrong type"},
    {"AxisBeyondBothSources", "{\"version\":1,\"seed\":1,\"scene\":\"a\",\"level\":1}\n{\"f\":0,\"h\":2.5,\"v\":0,\"shoot\":0,\"dash\":0}\n",
     "line 2/h: wrong type: expected a number from -2 to 2"},
    {"AxisBelowBothSources", "{\"version\":1,\"seed\":1,\"scene\":\"a\",\"level\":1}\n{\"f\":0,\"h\":0,\"v\":-3,\"shoot\":0,\"dash\":0}\n",
     "line 2/v: wrong type"},
    {"NestedTooDeep", "{\"version\":1,\"seed\":1,\"scene\":\"a\",\"level\":1}\n{\"f\":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
     "line 2: nested deeper than 100 levels"},
    {"FramesGoingBack",
     "{\"version\":1,\"seed\":1,\"scene\":\"a\",\"level\":1}\n{\"f\":5,\"h\":0,\"v\":0,\"shoot\":0,\"dash\":0}\n"
     "{\"f\":5,\"h\":1,\"v\":0,\"shoot\":0,\"dash\":0}\n",
     "line 3: frames must grow"},
    {"ChoiceBeforeTheInputBeforeIt",
     "{\"version\":2,\"seed\":1,\"scene\":\"a\",\"level\":1}\n{\"f\":5,\"h\":0,\"v\":0,\"shoot\":0,\"dash\":0}\n"
     "{\"f\":4,\"choice\":\"continue\"}\n",
     "line 3: frames must not go back"},
    {"InputOnTheFrameOfAChoiceBeforeIt",
     "{\"version\":2,\"seed\":1,\"scene\":\"a\",\"level\":1}\n{\"f\":4,\"choice\":\"continue\"}\n"
     "{\"f\":4,\"h\":0,\"v\":0,\"shoot\":0,\"dash\":0}\n",
     "line 3: frames must grow"},
    {"ChoiceWithoutAName", "{\"version\":2,\"seed\":1,\"scene\":\"a\",\"level\":1}\n{\"f\":4,\"choice\":\"\"}\n",
     "line 2/choice: wrong type: expected the name of a choice"},
    {"ChoiceWithInput", "{\"version\":2,\"seed\":1,\"scene\":\"a\",\"level\":1}\n{\"f\":4,\"choice\":\"continue\",\"h\":1}\n",
     "line 2/h: unknown key"},
};

// Uses the row's name as the end of the test's name, so names in the table must not repeat.
INSTANTIATE_TEST_SUITE_P(Replays, BrokenReplay, ::testing::ValuesIn(kBadReplays),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
