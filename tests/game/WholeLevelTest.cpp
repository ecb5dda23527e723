#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/TempFolder.hpp"

namespace dw {
namespace {

struct RunOutput {
    int exitCode;
    std::string result;  // the RESULT line without its wall time
};

RunOutput Deepwake(const std::string& args) {
    std::string command = std::string(DEEPWAKE_APP_PATH) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    int status = pclose(pipe);
    std::size_t start = out.find("RESULT ");
    std::string result = start == std::string::npos ? std::string() : out.substr(start, out.find('\n', start) - start);
    result = result.substr(0, result.find(" wall_ms="));
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, result};
}

class WholeLevel : public ::testing::TestWithParam<int> {};

TEST_P(WholeLevel, TheBotFinishesItAndItsReplayEndsTheSameWay) {
    test::TempFolder folder;
    const std::string data = " --data-dir " + (folder.Path() / "data").string();
    const std::string replay = (folder.Path() / "run.jsonl").string();
    const std::string level = std::to_string(GetParam());
    RunOutput played = Deepwake("--headless --level " + level + " --bot --seed 7 --record " + replay + data);
    ASSERT_EQ(played.exitCode, 0);
    EXPECT_NE(played.result.find("RESULT outcome=victory scene=Playing Campaign level=" + level), std::string::npos)
        << played.result;
    RunOutput again = Deepwake("--headless --replay " + replay + " --data-dir " + (folder.Path() / "again").string());
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.result, played.result);
}

INSTANTIATE_TEST_SUITE_P(Campaign, WholeLevel, ::testing::Values(1, 2),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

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
