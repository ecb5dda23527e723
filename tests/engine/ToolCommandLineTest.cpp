/*
 * Runs the built command-line tools through the shell and checks their exit codes and output. One
 * parameterised test takes a row of the table, runs the tool with --help and then with arguments
 * it must refuse, and finally looks at the temporary folder both runs were started in. The folder
 * belongs to that one test, so whatever is found there came from the row's two runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/Shell.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

struct ToolCase {
    const char* name;
    const char* program;  // under the build folder
    const char* wrong;    // arguments the tool must refuse
};
void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.name; }

class ToolCommandLine : public ::testing::TestWithParam<ToolCase> {};

// Every tool reads its arguments as the game does: --help is usage and exit 0,
// a mistake is named and exits 2, and neither makes or plays anything.
TEST_P(ToolCommandLine, HelpExitsZeroAndAMistakeTwoDoingNothing) {
    const ToolCase& c = GetParam();
    test::TempFolder here;
    // The cd makes relative arguments such as "missing.json ." resolve inside the empty temporary
    // folder, and && keeps the tool from starting if the cd fails.
    const std::string tool = "cd " + here.Path().string() + " && " + DEEPWAKE_BUILD_DIR + "/" + c.program;
    test::ShellOutput help = test::Shell(tool + " --help");
    EXPECT_EQ(help.exitCode, 0) << help.out;
    EXPECT_NE(help.out.find("Usage:"), std::string::npos) << help.out;
    test::ShellOutput wrong = test::Shell(tool + " " + c.wrong);
    EXPECT_EQ(wrong.exitCode, 2) << wrong.out;
    EXPECT_NE(wrong.out.find("--help"), std::string::npos) << "the mistake points to the help: " << wrong.out;
    // Checked last, so it covers the help run as well as the refused one.
    EXPECT_TRUE(std::filesystem::is_empty(here.Path())) << "the tool made something in its folder";
}

const ToolCase kTools[] = {
    {"ContactSheetLevelOutOfRange", "tools/contactsheet/deepwake-contactsheet", "shots 0"},
    {"ContactSheetNoFolder", "tools/contactsheet/deepwake-contactsheet", ""},
    {"ContrastMissingContent", "tools/contrast/deepwake-contrast", "--content missing"},
    {"CurveUnknownFlag", "tools/curve/deepwake-curve", "--fast"},
    {"SoakNoMinutes", "tools/endurance/deepwake-soak", "0 data"},
    {"IconsNoSizes", "tools/icons/deepwake-icons", "icon.svg out name"},
    {"LevelgenMissingPlan", "tools/levelgen/deepwake-levelgen", "missing.json ."},
    {"SoundgenMissingRecipes", "tools/sound/deepwake-soundgen", "missing.json ."},
};

INSTANTIATE_TEST_SUITE_P(Tools, ToolCommandLine, ::testing::ValuesIn(kTools),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
