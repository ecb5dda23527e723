/*
 * Runs the game as a child process through a shell and judges it by its exit code, its output and
 * the files it leaves. One test points each output flag at a store or log reached by another name
 * and expects a refusal; the other cuts a run's writes short and expects the earlier file
 * unchanged. Each test works in its own temporary folder, and the first needs one normal run per
 * data folder to create the files it then links, copies and aims at.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/Shell.hpp"
#include "support/FileBytes.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

namespace fs = std::filesystem;

using test::ReadBytes;

// The arguments reach the shell unquoted, so paths passed in must hold no spaces or shell
// characters.
test::ShellOutput Deepwake(const std::string& args) {
    return test::Shell(std::string(DEEPWAKE_APP_PATH) + " --headless --frames 2 " + args);
}

// Every way a store or log can be reached under another name: refused before anything is written.
TEST(OutputGuard, NoOutputLandsOnAStoreOrLogUnderAnotherName) {
    test::TempFolder folder;
    const fs::path data = folder / "data";
    const fs::path other = folder / "other";
    ASSERT_EQ(Deepwake("--data-dir " + data.string()).exitCode, 0);
    ASSERT_EQ(Deepwake("--data-dir " + other.string()).exitCode, 0);
    // A hard link has no target path to resolve, while the symlink below resolves to the log
    // itself, hence the two different messages expected.
    fs::create_hard_link(data / "progress.db", folder / "hardlink.jsonl");
    fs::create_symlink(data / "deepwake.log", folder / "symlink.jsonl");
    // This is a separate file with an ordinary name, so only its content can give it away.
    fs::copy_file(other / "progress.db", folder / "copy-of-a-store.jsonl");
    const std::string saves = ReadBytes(data / "progress.db");
    struct Target {
        fs::path file;
        const char* says;
    };
    for (const Target& target : {Target{folder / "hardlink.jsonl", "one of the game's own files, under another name"},
                                 Target{folder / "symlink.jsonl", "one of the game's own files in the data folder"},
                                 Target{other / "progress.db", "named as a data folder's store or log"},
                                 Target{other / "deepwake.log", "named as a data folder's store or log"},
                                 Target{folder / "copy-of-a-store.jsonl", "holds a SQLite database"}}) {
        for (const char* flag : {"--record", "--trace", "--screenshot"}) {
            const test::ShellOutput run = Deepwake("--data-dir " + data.string() + " " + flag + " " + target.file.string());
            EXPECT_EQ(run.exitCode, 2) << flag << " " << target.file << "\n" << run.out;
            EXPECT_NE(run.out.find(target.says), std::string::npos) << flag << " " << target.file << "\n" << run.out;
        }
    }
    EXPECT_EQ(ReadBytes(data / "progress.db"), saves);
}

// A write that fails part way (here past a file-size limit) leaves the file it would have replaced whole.
TEST(OutputGuard, AFailedWriteLeavesTheOldFileAsItWas) {
    test::TempFolder folder;
    for (const char* flag : {"--record", "--trace"}) {
        // Skipping two characters drops the dashes: "--record" gives record.jsonl.
        const fs::path old = folder / (std::string(flag + 2) + ".jsonl");
        std::ofstream(old) << "the run before\n";
        // The limit set in the shell carries over to the game, and exec makes the exit code the
        // game's own.
        const test::ShellOutput run =
            test::Shell("ulimit -f 8 && exec " + std::string(DEEPWAKE_APP_PATH) + " --headless --frames 3000 --bot --level 1 --data-dir " +
                        (folder / "data").string() + " " + flag + " " + old.string());
        EXPECT_EQ(run.exitCode, 1) << flag << "\n" << run.out;
        EXPECT_EQ(ReadBytes(old), "the run before\n") << flag;
    }
}

}  // namespace
}  // namespace dw
