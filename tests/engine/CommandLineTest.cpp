/*
 * Starts the built game program through a shell and judges it from outside, by its exit code and
 * by text found in its output. The fixture supplies a content folder and the arguments that point
 * the program at it, so a test writes its scene or project files first and starts the program
 * afterwards. A table of bad invocations drives one parameterized test over the failing exit
 * codes, while separate tests cover runs that must go on in spite of a damaged bindings file, a
 * file-size limit or a missing home.
 */
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ContentFolder.hpp"
#include "support/Shell.hpp"

namespace dw {
namespace {

using RunOutput = test::ShellOutput;
using test::Shell;

// Runs the game program with these arguments.
RunOutput Deepwake(const std::string& args) { return Shell(std::string(DEEPWAKE_APP_PATH) + " " + args); }

// GoogleTest builds a new fixture object for each test and for each table row, so files written by
// one case are not seen through another's members.
struct CommandLine : ::testing::Test {
    ContentFolder content;
    // Members are initialised in the order they are declared, so content must stay above this
    // line. The string is just a path: a test that puts its own file in there creates the folder
    // first.
    std::string dataDir = (content.dir() / "userdata").string();
    // Gives the arguments shared by most runs. Passing false leaves out --data-dir, for a row that
    // brings its own or a run that must find its folder unaided. The paths go unquoted into a
    // shell command, so the content path must hold no spaces.
    std::string Base(bool withDataFolder = true) const {
        return std::string("--headless") + (withDataFolder ? " --data-dir " + dataDir : "") + " --content-dir " +
               content.dir().string();
    }
};

TEST_F(CommandLine, HeadlessRunEndsWithTheResultLine) {
    content.Write("scenes/First.json", R"({"objects": [{"name": "a"}]})");
    RunOutput r = Deepwake(Base() + " --frames 90 --seed 7");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // 90 frames at 60 a second make the 1.50 game seconds. The text stops at "wall_ms=" because
    // the real time that follows differs from run to run.
    EXPECT_NE(r.out.find("RESULT outcome=none scene=First level=0 coins=0 stars=0 distance=0 game_seconds=1.50 frames=90 wall_ms="),
              std::string::npos)
        << r.out;
    RunOutput bySeconds = Deepwake(Base() + " --seconds 2");
    // 2 seconds at 60 frames each are 120 frames; the space after the number keeps 1200 from
    // matching.
    EXPECT_NE(bySeconds.out.find("frames=120 "), std::string::npos) << bySeconds.out;
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct BadInvocation {
    const char* name;
    const char* args;
    // In the table, 2 goes with arguments refused at the start, 3 with a scene or replay that
    // cannot be used, and 1 with an output file that fails once the run is under way.
    int exitCode;
    const char* message;
};
// GoogleTest finds this through the argument's namespace and prints the row's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const BadInvocation& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class BadCommandLine : public CommandLine, public ::testing::WithParamInterface<BadInvocation> {};

// Writes the same set of files for every row, whether the row uses them or not, so a new row can
// rely on those already here. A file that is added or changed can therefore alter the outcome of
// other rows.
TEST_P(BadCommandLine, SaysWhatIsWrongWithItsExitCode) {
    const BadInvocation& c = GetParam();
    content.Write("scenes/First.json", R"({"objects": [{"name": "a"}]})");
    content.Write("scenes/Broken.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
    // Loads on its own, but its component names the scene Nowhere, which is not written here; the
    // error must name that second file.
    content.Write("scenes/Loader.json",
                  R"({"objects": [{"name": "a", "components": [{"type": "FlashScene", "sceneLoad": "Nowhere", "delay": 0}]}]})");
    content.Write("templates/level_1.json", R"({"objects": [{"name": "one"}]})");
    content.Write("templates/level_2.json", R"({"objects": [{"name": "two"}]})");
    // Levels 1, 2 and 4 leave a gap at 3, so the campaign counts as levels 1 to 2. The rows for
    // levels 0, 3, 4, 010 and 51 expect that range in their messages.
    content.Write("templates/level_4.json", R"({"objects": [{"name": "four, past a missing third"}]})");
    content.Write("level51.jsonl", "{\"version\":1,\"seed\":1,\"scene\":\"First\",\"level\":51}\n");
    content.Write("picked99.jsonl", "{\"version\":2,\"seed\":1,\"scene\":\"First\",\"level\":1,\"stored\":{\"CharacterPicked\":99}}\n");
    content.Write("move7.jsonl", "{\"version\":2,\"seed\":1,\"scene\":\"First\",\"level\":1,\"stored\":{\"TutoriaMove\":7}}\n");
    // Serves three rows: as a replay of level 0, as a plain file given for the data folder, and
    // beside --bot, where the clash of flags must be told with code 2 before the file's own error
    // would give 3.
    content.Write("level0.jsonl", "{\"version\":1,\"seed\":1,\"scene\":\"First\",\"level\":0}\n");
    // The link points at itself, so resolving loop/saves fails with the system's "Too many levels
    // of symbolic links".
    std::filesystem::create_symlink("loop", content.dir() / "loop");
    // A folder bearing a scene file's name: it exists, yet cannot be read as a scene.
    std::filesystem::create_directories(content.dir() / "scenes" / "Folder.json");
    // A path through userdata/.. resolves only while userdata exists, and the row that aims the
    // trace at the log takes that way.
    std::filesystem::create_directories(dataDir);
    // The loop below searches from the start after each replacement, so it relies on the content
    // path having no "@" of its own. "--trace @/run.jsonl --record @/./run.jsonl" takes two
    // rounds.
    std::string args = c.args;
    // "@" stands for the content folder, where the cases' files are.
    for (std::size_t at = args.find('@'); at != std::string::npos; at = args.find('@'))
        args.replace(at, 1, content.dir().string());
    // A row with its own --data-dir gets the base without one, so the flag is not given twice.
    RunOutput r = Deepwake(Base(args.find("--data-dir") == std::string::npos) + " " + args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
}

// The arguments pass through a shell, so '' arrives as an empty argument. Several numbers sit just
// past a limit: 18446744073709551616 is 2 to the 64th, one more than an unsigned 64-bit seed
// holds, and 2147483648 is one more than a 32-bit int holds. "010" must be read as decimal 10;
// read as octal it would be 8, and the message would differ.
const BadInvocation kBad[] = {
    {"UnknownFlag", "--warp", 2, "--warp"},
    {"LongFlagWithOneDash", "-headless --frames 1", 2, "-headless: long flags take two dashes (--headless)"},
    {"NotANumber", "--frames many", 2, "--frames"},
    {"NegativeFrames", "--frames -3", 2, "--frames"},
    {"FramesAndSeconds", "--frames 3 --seconds 2", 2, "excludes"},
    {"NoPlays", "--plays 0", 2, "--plays"},
    {"NegativePlays", "--plays -1", 2, "--plays: Value -1 not in range 1 to 2147483647"},
    {"NegativeSeed", "--seed -1", 2, "--seed: expected a whole number from 0, got \"-1\""},
    {"SeedBeyond64Bits", "--seed 18446744073709551616", 2, "--seed: expected a seed of at most 18446744073709551615"},
    {"HexFrames", "--frames 0x10", 2, "--frames: expected a whole number, got \"0x10\""},
    {"LevelWithALeadingZeroIsDecimal", "--level 010", 2, "--level: no campaign level 10 (levels 1 to 2)"},
    {"LevelAndScene", "--level 1 --scene First", 2, "--level excludes --scene"},
    {"EmptySceneName", "--scene ''", 2, "--scene: expected a name, got an empty one"},
    {"EmptyDataFolderIsNotTheDefaultOne", "--data-dir '' --frames 1", 2, "--data-dir: expected a name, got an empty one"},
    {"DataFolderIsAFile", "--data-dir @/level0.jsonl --frames 1", 2, "level0.jsonl is a file, not a folder"},
    {"DataFolderInASymlinkLoop", "--data-dir @/loop/saves --frames 1", 2, "Too many levels of symbolic links"},
    {"ReplayWithTheBot", "--replay @/level0.jsonl --bot", 2, "--bot excludes --replay"},
    {"HumanWithoutTheBot", "--human", 2, "--human requires --bot"},
    {"FramesBeyondADay", "--frames 2147483648", 2, "--frames"},
    {"SecondsNotANumber", "--seconds nan", 2, "--seconds"},
    {"SecondsInfinite", "--seconds inf", 2, "--seconds"},
    {"SecondsBeyondADay", "--seconds 1e308", 2, "expected seconds from one frame (1/60) to 86400"},
    // It ran no frame and still printed a result.
    {"SecondsBelowAFrame", "--seconds 1e-300", 2, "expected seconds from one frame (1/60) to 86400"},
    {"LevelWithoutATemplate", "--level 3", 2, "--level: no campaign level 3 (levels 1 to 2)"},
    {"LevelZero", "--level 0", 2, "--level: no campaign level 0 (levels 1 to 2)"},
    {"LevelPastAMissingOne", "--level 4", 2,
     "(templates/level_3.json is missing or not a file, so the campaign ends at level 2 though there are level files up to "
     "level_4.json)"},
    {"RecordIntoAMissingFolder", "--frames 1 --record @/missing/run.jsonl", 2, "cannot write"},
    {"ScreenshotOntoAFolder", "--frames 1 --screenshot @", 2, "is a folder"},
    // It overwrote the player's saves, found damaged and set aside at the next start.
    {"RecordOntoTheSaves", "--frames 1 --record @/userdata/progress.db", 2, "progress.db is one of the game's own files"},
    // The recording, written at the end, replaced the trace.
    {"TraceAndRecordingInOneFile", "--frames 1 --trace @/run.jsonl --record @/./run.jsonl", 2,
     "--record and --trace name the same file"},
    {"TraceOntoTheLog", "--frames 1 --trace @/userdata/../userdata/deepwake.log", 2, "is one of the game's own files"},
    // Writable at the start, full at the end: the run fails instead of reporting success.
    {"RecordOntoAFullDisk", "--frames 2 --record /dev/full", 1, "cannot write the replay file /dev/full: No space left"},
    {"ScreenshotOntoAFullDisk", "--frames 2 --screenshot /dev/full", 1, "cannot save the screenshot /dev/full: No space left"},
    {"TraceOntoAFullDisk", "--frames 2 --trace /dev/full", 1, "cannot write the trace file /dev/full: No space left"},
    {"ReplayOfALevelBeyondTheCampaign", "--replay @/level51.jsonl", 3,
     "level51.jsonl: line 1/level: no campaign level 51 (levels 1 to 2)"},
    // Both played on silently, as a submarine never picked and a prompt half seen.
    {"ReplayOfASubmarineTheGameHasNot", "--replay @/picked99.jsonl", 3,
     "picked99.jsonl: line 1/stored/CharacterPicked: expected 0 or the identity of one of the game's submarines, got 99"},
    {"ReplayOfAFlagBeyondOne", "--replay @/move7.jsonl", 3, "move7.jsonl: line 1/stored/TutoriaMove: expected 0 or 1, got 7"},
    {"ReplayOfLevelZero", "--replay @/level0.jsonl", 3, "level0.jsonl: line 1/level: no campaign level 0"},
    {"MissingScene", "--scene Atlantis", 3, "scenes/Atlantis.json: cannot open the file"},
    {"SceneFileIsAFolder", "--scene Folder", 3, "scenes/Folder.json: it is a folder"},
    {"BrokenScene", "--scene Broken", 3, "scenes/Broken.json: /objects/0/components/0/type: unknown component type \"Nope\""},
    {"SceneNameLeavesTheFolder", "--scene ../project", 3, "not a valid scene name"},
    // The start scene's loading bar would otherwise wait for ever for a scene that cannot come.
    {"StartSceneLoadsAMissingScene", "--scene Loader", 3, "scenes/Nowhere.json: cannot open the file"},
};

// Names the tests after their rows, ending in "/NoPlays" for example, where GoogleTest would
// otherwise number them and a new row would shift the numbers.
INSTANTIATE_TEST_SUITE_P(Cases, BadCommandLine, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

// Neither run has a frame limit, since both must stop while the project is being read.
TEST_F(CommandLine, BrokenProjectFileIsAContentError) {
    content.Write("project.json", R"({"layers": "Default"})");
    RunOutput r = Deepwake(Base());
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.out.find("project.json: /layers: expected an array of names"), std::string::npos) << r.out;
    // Valid JSON of the right type, but an empty list leaves no first scene to start with, so it
    // needs a check apart from the type error above.
    content.Write("project.json", R"({"scenes": []})");
    RunOutput noScenes = Deepwake(Base());
    EXPECT_EQ(noScenes.exitCode, 3);
    EXPECT_NE(noScenes.out.find("project.json: /scenes: no scene to start in"), std::string::npos) << noScenes.out;
}

// A bindings file the player broke by hand must not keep the game from starting.
TEST_F(CommandLine, ABrokenBindingsFileIsSetAsideAndTheDefaultsAreUsed) {
    content.Write("scenes/First.json", R"({"objects": [{"name": "a"}]})");
    // An ofstream does not create missing folders, and the program has not yet run to make this
    // one.
    std::filesystem::create_directories(dataDir);
    { std::ofstream(std::filesystem::path(dataDir) / "input.json") << R"({"buttons": [{"name": "Shoot", "keys": ["Nokey"]}]})"; }
    RunOutput r = Deepwake(Base() + " --frames 3");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("input.json: /buttons/0/keys/0: unknown key \"Nokey\""), std::string::npos) << r.out;
    // The file is renamed rather than deleted: the player's edits stay readable, and the next
    // start does not meet them under the old name.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dataDir) / "input.json.broken"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dataDir) / "input.json"));
}

TEST_F(CommandLine, HelpGroupsTheFlagsAndNamesControlsScenesAndFilesWithin80Columns) {
    content.Write("scenes/First.json", R"({"objects": []})");
    content.Write("scenes/Workbench.json", R"({"objects": []})");
    // The help lists scenes, so it needs the content folder although nothing is played.
    RunOutput help = Deepwake("--content-dir " + content.dir().string() + " --help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* expected : {"Play:", "Runs and recordings:", "Files:", "--headless", "--trace FILE", "Controls",
                                 "Pause", "F11", "\"First\", \"Second\"", "development", "\"Workbench\"",
                                 "deepwake-studio/deepwake/", "progress.db", "deepwake.1.log", "Exit codes"}) {
        EXPECT_NE(help.out.find(expected), std::string::npos) << expected << " missing from\n" << help.out;
    }
    std::istringstream lines(help.out);
    // size() counts bytes, so a character of several bytes in UTF-8 counts more than once towards
    // the 80.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

// Past a file-size limit writes fail instead of killing the program: the store plays on in memory and says so.
TEST_F(CommandLine, AFileSizeLimitLeavesTheGameRunningWithoutSaves) {
    content.Write("scenes/First.json", R"({"objects": [{"name": "a"}]})");
    // The limit is inherited through exec, so it holds for the game and ends with this shell,
    // leaving the test program's own files alone. One block is too little for the store's file.
    RunOutput r = Shell("ulimit -f 1 && exec " + std::string(DEEPWAKE_APP_PATH) + " " + Base() + " --frames 3");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("progress will not be saved"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("RESULT outcome=none"), std::string::npos) << r.out;
}

// Without a display SDL would draw into nothing and the game would play on
// unseen: a windowed run says there is no screen and stops.
TEST_F(CommandLine, AWindowWithNoScreenToShowItOnStopsWithTheReason) {
    content.Write("scenes/First.json", R"({"objects": [{"name": "a"}]})");
    // Base() would add --headless, which needs no screen, so the arguments are spelled out here.
    const std::string windowed = "--data-dir " + dataDir + " --content-dir " + content.dir().string() + " --frames 3";
    // SDL_VIDEODRIVER is cleared so that a dummy driver set for the test run cannot pass as a
    // screen. XDG_RUNTIME_DIR points at the content folder because Wayland clients look there for
    // a default socket even without WAYLAND_DISPLAY.
    RunOutput r = Shell("env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=" + content.dir().string() +
                        " SDL_AUDIODRIVER=dummy " + DEEPWAKE_APP_PATH + " " + windowed);
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("no screen to show the window on"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("RESULT"), std::string::npos) << r.out;
}

// Without a home there is no preference folder: the saves go to ./userdata, said once.
TEST_F(CommandLine, WithoutAHomeTheSavesGoBesideTheCurrentFolderAndTheWarningComesOnce) {
    content.Write("scenes/First.json", R"({"objects": [{"name": "a"}]})");
    // The cd makes ./userdata fall inside the content folder, where the last check looks, and
    // keeps saves out of the folder the tests are run from.
    RunOutput r = Shell("cd " + content.dir().string() + " && env -u HOME -u XDG_DATA_HOME " + DEEPWAKE_APP_PATH +
                        " " + Base(false) + " --frames 1");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    const std::string warning = "no user data folder";
    const std::size_t first = r.out.find(warning);
    // This must be an ASSERT: npos + 1 wraps to 0, so after a failed search the next one would
    // start from the beginning and pass.
    ASSERT_NE(first, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(warning, first + 1), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(content.dir() / "userdata" / "progress.db"));
}

// Passes neither folder, so --version has to answer without any content of the test's own.
TEST_F(CommandLine, VersionExitsCleanly) {
    RunOutput version = Deepwake("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.out.find("deepwake "), std::string::npos);
}

}  // namespace
}  // namespace dw
