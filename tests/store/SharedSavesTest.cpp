#include "engine/store/KeyValueStore.hpp"

#include "support/RunDeepwake.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace dw {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// A copy of the game started in the background; Finish waits for it and reads its RESULT line.
class Running {
public:
    explicit Running(const std::string& args)
        : pipe(popen((std::string(DEEPWAKE_APP_PATH) + " " + args + " 2>/dev/null").c_str(), "r")) {}
    test::RunOutput Finish() {
        std::string out;
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
        const int status = pclose(pipe);
        const std::size_t start = out.find("RESULT ");
        std::string result = start == std::string::npos ? std::string() : out.substr(start, out.find('\n', start) - start);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, result};
    }

private:
    FILE* pipe;
};

std::string WinLevelOne(const fs::path& folder) { return "--headless --level 1 --bot --data-dir " + folder.string(); }

// Both copies credit their coins on the same frames of the same play; a read-modify-write lost one of them.
TEST(SharedSaves, TwoCopiesWinningAtOnceBothKeepTheirCoins) {
    constexpr int kTrials = 30;
    TempFolder folder;
    int expected = 200;
    for (int trial = 0; trial < kTrials; ++trial) {
        Running first(WinLevelOne(folder.Path()));
        Running second(WinLevelOne(folder.Path()));
        for (test::RunOutput run : {first.Finish(), second.Finish()}) {
            ASSERT_EQ(run.exitCode, 0) << run.result;
            ASSERT_EQ(run.Value("level"), 1) << run.result;
            expected += run.Value("coins");
        }
        KeyValueStore store(folder.Path());
        ASSERT_EQ(store.GetInt("Coins", -1), expected) << "trial " << trial << " lost a credit";
    }
}

// Another program holds the store's write lock for the whole of a play: the win waits beside the store
// and comes in at the next start, once.
TEST(SharedSaves, AWinMadeWhileAnotherProgramHoldsTheLockComesInAtTheNextStart) {
    TempFolder folder;
    ASSERT_EQ(test::Deepwake("--headless --frames 1 --data-dir " + folder.Path().string()).exitCode, 0);
    test::RunOutput won;
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((folder / "progress.db").c_str(), &raw), SQLITE_OK);
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> holder(raw, &sqlite3_close);
        ASSERT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        won = test::Deepwake(WinLevelOne(folder.Path()));
        ASSERT_EQ(won.exitCode, 0) << won.result;
        ASSERT_TRUE(fs::exists(folder / "progress.db.pending"));
        sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    for (int start = 0; start < 2; ++start) {
        ASSERT_EQ(test::Deepwake("--headless --frames 1 --data-dir " + folder.Path().string()).exitCode, 0);
        EXPECT_FALSE(fs::exists(folder / "progress.db.pending"));
        KeyValueStore store(folder.Path());
        EXPECT_EQ(store.GetInt("Coins", -1), 200 + won.Value("coins")) << "start " << start;
        EXPECT_EQ(store.GetInt("LevelReached", -1), 1);
        EXPECT_EQ(store.GetInt("LevelStars1", -1), won.Value("stars"));
    }
}

}  // namespace
}  // namespace dw
