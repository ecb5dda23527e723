/*
 * Kills a running game with a fatal signal and checks what it leaves: a crash report in the data
 * folder and the recording under its final name. A helper forks the game and returns after waiting
 * for its recording to start, so that the signal meets a play in progress. Two short starts on the
 * same data folder follow, and their order matters, because the first must announce the report and
 * the second must not.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/Shell.hpp"
#include "support/FileBytes.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

namespace fs = std::filesystem;

using test::ReadBytes;

// Looks at the folder itself, not below it. directory_iterator throws on a missing folder, so the
// game must have created it by then.
std::vector<fs::path> Reports(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("crash-")) found.push_back(entry.path());
    }
    return found;
}

// Starts the game recording a bot's plays and waits until the recording has begun streaming.
pid_t StartRecordedRun(const fs::path& data, const fs::path& recording) {
    const pid_t child = fork();
    if (child == 0) {
        ::freopen("/dev/null", "w", stdout);
        ::freopen("/dev/null", "w", stderr);
        ::execl(DEEPWAKE_APP_PATH, DEEPWAKE_APP_PATH, "--headless", "--level", "1", "--bot", "--seconds", "86400", "--data-dir", data.c_str(),
                "--record", recording.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // exec keeps the process id, so the child's id from fork is also the game's: for id 4321 the
    // file is run.jsonl.partial-4321.
    const fs::path streaming = recording.string() + ".partial-" + std::to_string(child);
    // Waits at most 2000 times 5 ms, about 10 seconds, and then goes on without an error; the
    // caller's checks have to catch a run that never started.
    for (int wait = 0; wait < 2000 && !fs::exists(streaming); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Past the play, so the recording holds its inputs; the run itself goes on for a day of frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    return child;
}

// A fatal signal leaves a report and the recording so far; the next start tells of the report, once.
TEST(CrashReport, AFatalSignalLeavesAReportAndTheRecordingAndTheNextStartTellsOfItOnce) {
    test::TempFolder folder;
    const fs::path data = folder / "data";
    const fs::path recording = folder / "run.jsonl";
    const pid_t child = StartRecordedRun(data, recording);
    ASSERT_EQ(::kill(child, SIGSEGV), 0);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Dying of the signal and leaving with a nonzero code both pass; a clean exit with 0 does not.
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the program still dies of the signal";

    const std::vector<fs::path> reports = Reports(data);
    ASSERT_EQ(reports.size(), 1u);
    const std::string report = ReadBytes(reports[0]);
    for (const char* part : {"SIGSEGV", "version: ", "build: ", "system: ", "doing: scene ", "recording: ", "backtrace:\n",
                             "last log lines:\n", "[info] store: using"}) {
        EXPECT_NE(report.find(part), std::string::npos) << part << " missing from\n" << report;
    }
    // While the game ran, the helper saw the file under its partial name, so finding it here shows
    // the crash also gave it its final one.
    const std::string recorded = ReadBytes(recording);
    EXPECT_TRUE(recorded.starts_with("{\"")) << recorded;
    EXPECT_NE(recorded.find("\"f\":"), std::string::npos) << "the inputs up to the last second are in it";

    const std::string start = std::string(DEEPWAKE_APP_PATH) + " --headless --frames 1 --data-dir " + data.string();
    const test::ShellOutput next = test::Shell(start);
    EXPECT_NE(next.out.find("its report is " + reports[0].string()), std::string::npos) << next.out;
    const test::ShellOutput after = test::Shell(start);
    EXPECT_EQ(after.out.find("its report is"), std::string::npos) << after.out;
}

}  // namespace
}  // namespace dw
