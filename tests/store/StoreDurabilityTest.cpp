#include "engine/store/KeyValueStore.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace dw {
namespace {

using test::TempFolder;

// Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::string temporaries.
std::string Key(int round, int index) {
    std::string key = "r";
    key += std::to_string(round);
    key += '/';
    key += std::to_string(index);
    return key;
}
int ValueOf(int round, int index) { return round * 1000003 + index * 7 + 1; }

// Reads every int the other end writes until it closes; returns false on a torn read.
bool ReadReports(int fd, std::vector<int>& reports) {
    int index = 0;
    for (;;) {
        ssize_t got = ::read(fd, &index, sizeof index);
        if (got == 0) {
            return true;
        }
        if (got != static_cast<ssize_t>(sizeof index)) {
            return got < 0 && errno == EINTR;
        }
        reports.push_back(index);
    }
}

TEST(KeyValueStoreDurability, EveryReturnedWriteSurvivesSigkill) {
    TempFolder folder;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMs(0, 40);
    constexpr int kRounds = 8;
    std::vector<int> lastWritten;

    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            KeyValueStore store(folder.Path());
            if (!store.IsPersistent()) {
                ::_exit(3);
            }
            for (int i = 0; i < 1'000'000; ++i) {
                store.SetInt(Key(round, i), ValueOf(round, i));
                if (::write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
                    ::_exit(4);
                }
            }
            ::_exit(0);
        }
        ::close(fds[1]);

        // Wait for the first write so every round kills the writer mid-stream.
        int first = -1;
        ASSERT_EQ(::read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ::kill(child, SIGKILL);
        std::vector<int> reports{first};
        EXPECT_TRUE(ReadReports(fds[0], reports));
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended early, status " << status;
        lastWritten.push_back(reports.back());

        KeyValueStore reopened(folder.Path());
        ASSERT_TRUE(reopened.IsPersistent()) << reopened.Problem();
        ASSERT_TRUE(reopened.MovedAsidePath().empty());
        for (int r = 0; r <= round; ++r) {
            int missing = 0;
            for (int i = 0; i <= lastWritten[r]; ++i) {
                missing += reopened.GetInt(Key(r, i), -1) != ValueOf(r, i);
            }
            EXPECT_EQ(missing, 0) << "round " << r << ": of " << lastWritten[r] + 1 << " returned writes";
        }
    }
}

// Runs body in a forked child with its stderr (the log) captured; returns the exit status.
int RunInChild(const std::function<int()>& body, std::string& log) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return -1;
    }
    pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        ::dup2(fds[1], STDERR_FILENO);
        ::_exit(body());
    }
    ::close(fds[1]);
    char buffer[4096];
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0) {
            log.append(buffer, static_cast<size_t>(got));
        } else if (errno != EINTR) {
            break;
        }
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// A file size limit of zero makes every file write fail for real, like a full disk;
// the log pipe is not a file and still works.
void SetFileSizeLimit(rlim_t bytes) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// A disk full for a while must not cost the progress made meanwhile: what the session kept reaches the file
// with the next write that works, or when the store closes.
TEST(KeyValueStoreDurability, FailedWritesStayForTheSessionAndReachTheFileOnceItTakesWritesAgain) {
    TempFolder folder;
    {
        KeyValueStore store(folder.Path());
        store.SetInt("kept", 1);
        store.SetInt("stale", 2);
        store.SetString("name", "Ray");
    }

    std::string log;
    int status = RunInChild(
        [&] {
            int failures = 0;
            auto check = [&](bool ok, const char* what) {
                if (!ok) {
                    ++failures;
                    std::fprintf(stderr, "CHECK FAILED: %s\n", what);
                }
            };
            ::signal(SIGXFSZ, SIG_IGN);
            const rlim_t unlimited = RLIM_INFINITY;
            {
                KeyValueStore store(folder.Path());
                check(store.IsPersistent(), "opened persistent");

                SetFileSizeLimit(0);
                store.SetInt("coins", 99);
                store.SetString("name", "Manta");
                store.SetFloat("volume", 0.5f);
                store.DeleteKey("kept");
                check(store.GetInt("coins") == 99, "unsaved int reads back");
                check(store.GetString("name") == "Manta", "unsaved text reads back");
                check(store.GetFloat("volume") == 0.5f, "unsaved float reads back");
                check(!store.HasKey("kept"), "unsaved deletion reads back");

                SetFileSizeLimit(unlimited);
                store.SetInt("coins", 100);
                check(store.GetInt("coins") == 100, "a later saved write replaces the unsaved one");
                {
                    KeyValueStore file(folder.Path());
                    check(file.GetString("name") == "Manta" && file.GetFloat("volume") == 0.5f && !file.HasKey("kept"),
                          "the next saved write brought the unsaved values and deletion to the file");
                }

                SetFileSizeLimit(0);
                store.DeleteAll();
                check(!store.HasKey("stale") && !store.HasKey("coins"), "unsaved DeleteAll reads back");

                SetFileSizeLimit(unlimited);
                store.SetInt("after", 3);
                check(store.GetInt("after") == 3, "a saved write after an unsaved DeleteAll reads back");
                check(!store.HasKey("stale"), "keys left in the file by the unsaved DeleteAll stay gone");

                SetFileSizeLimit(0);
                store.SetInt("last", 4);
                SetFileSizeLimit(unlimited);
            }
            return failures;
        },
        log);
    ASSERT_TRUE(WIFEXITED(status)) << "child status " << status << "\n" << log;
    EXPECT_EQ(WEXITSTATUS(status), 0) << log;
    EXPECT_NE(log.find("cannot save 'coins'"), std::string::npos) << log;

    // The file holds what the session ended with, and is sound.
    KeyValueStore reopened(folder.Path());
    ASSERT_TRUE(reopened.IsPersistent()) << reopened.Problem();
    EXPECT_TRUE(reopened.MovedAsidePath().empty());
    for (const char* gone : {"kept", "stale", "name", "coins", "volume"}) {
        EXPECT_FALSE(reopened.HasKey(gone)) << gone << " outlived the saved DeleteAll";
    }
    EXPECT_EQ(reopened.GetInt("after"), 3);
    EXPECT_EQ(reopened.GetInt("last"), 4) << "a value the session kept is saved when the store closes";
}

// The log file of each commit grows until SQLite folds it into the database at a thousand pages; with a few
// pages of room left on the disk, that growth alone must not stop the saves while the database has room.
TEST(KeyValueStoreDurability, ADiskWithRoomForTheDatabaseButNotItsLogKeepsSaving) {
    TempFolder folder;
    { KeyValueStore(folder.Path()).SetInt("opened", 1); }
    std::string log;
    int status = RunInChild(
        [&] {
            ::signal(SIGXFSZ, SIG_IGN);
            KeyValueStore store(folder.Path());
            SetFileSizeLimit(48 * 1024);  // bytes: a dozen log pages, far more than the database needs
            for (int i = 0; i < 100; ++i) store.SetInt("coins", i);
            return 0;
        },
        log);
    ASSERT_TRUE(WIFEXITED(status)) << "child status " << status << "\n" << log;
    EXPECT_EQ(log.find("cannot save"), std::string::npos) << log;
    EXPECT_EQ(KeyValueStore(folder.Path()).GetInt("coins"), 99);
}

}  // namespace
}  // namespace dw
