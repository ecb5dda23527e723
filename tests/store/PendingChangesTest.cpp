/*
 * Tests what a KeyValueStore does with changes it cannot write because another connection holds
 * the database's write lock. They go to progress.db.pending, count for the session at once, and
 * are applied a single time when a later opening or write gets through. LockHolder plays the other
 * program and frees the lock when destroyed, so the block scopes decide when the store can write.
 * The locked tests start from a saved balance of 100 coins; the last test checks the text format
 * alone, without a store.
 */
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/PendingChanges.hpp"

#include "support/FileBytes.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace dw {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

using test::ReadBytes;

// Another program's connection holding the store's write lock while it lives.
class LockHolder {
public:
    explicit LockHolder(const fs::path& file) {
        sqlite3* raw = nullptr;
        sqlite3_open(file.c_str(), &raw);
        db.reset(raw);
        // BEGIN IMMEDIATE takes the write lock now; a plain BEGIN would wait for the first write
        // and leave the store free to save. Closing the connection rolls the transaction back and
        // frees the lock.
        EXPECT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }

private:
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db{nullptr, &sqlite3_close};
};

class LockedStore : public ::testing::Test {
protected:
    TempFolder folder;
    fs::path pendingFile = folder / "progress.db.pending";
    // The temporary store closes at the end of the statement, so the 100 coins are saved before a
    // test takes the lock.
    void SetUp() override { KeyValueStore(folder.Path()).SetInt("Coins", 100); }
};

// What a session makes while the lock is held counts for it, waits beside the store and comes in once.
TEST_F(LockedStore, ChangesMadeUnderAForeignLockComeInAtTheNextOpeningOnce) {
    {
        // Declared before the store and so released after it: the store has to close while still
        // locked out, and only the pending file can carry the changes over.
        LockHolder lock(folder / "progress.db");
        KeyValueStore store(folder.Path());
        EXPECT_EQ(store.AddInt("Coins", 30, 200, 0, 1000), 130);
        EXPECT_EQ(store.RaiseInt("LevelReached", 4), 4);
        store.SetString("name", "Ray");
        EXPECT_EQ(store.GetInt("Coins"), 130) << "the session sees its own changes";
        EXPECT_TRUE(fs::exists(pendingFile));
    }
    // The second opening shows the changes came in once; adding the 30 again would give 160.
    for (int opening = 0; opening < 2; ++opening) {
        KeyValueStore store(folder.Path());
        EXPECT_EQ(store.GetInt("Coins"), 130) << "opening " << opening;
        EXPECT_EQ(store.GetInt("LevelReached"), 4);
        EXPECT_EQ(store.GetString("name"), "Ray");
        EXPECT_FALSE(fs::exists(pendingFile));
    }
}

// A crash after the changes were written but before their file was removed must not credit them twice.
TEST_F(LockedStore, APendingFileLeftAfterItsChangesWereWrittenIsNotTakenInAgain) {
    std::string left;
    {
        KeyValueStore store(folder.Path());
        {
            LockHolder lock(folder / "progress.db");
            store.AddInt("Coins", 30, 200, 0, 1000);
            // Copied while the change is still waiting, because the next successful write removes
            // the file.
            left = ReadBytes(pendingFile);
        }
        store.SetInt("other", 1);  // the lock is free: this write takes the kept change in
        EXPECT_FALSE(fs::exists(pendingFile));
    }
    // Puts the old file back as a crash would have left it. The store has to recognise changes it
    // already holds, or the coins would reach 160.
    std::ofstream(pendingFile, std::ios::binary) << left;
    KeyValueStore store(folder.Path());
    EXPECT_EQ(store.GetInt("Coins"), 130);
    EXPECT_FALSE(fs::exists(pendingFile));
}

TEST_F(LockedStore, ABrokenPendingFileIsKeptAsideAndLeftOut) {
    {
        LockHolder lock(folder / "progress.db");
        KeyValueStore(folder.Path()).AddInt("Coins", 30, 200, 0, 1000);
    }
    std::string text = ReadBytes(pendingFile);
    // Two characters replace two others, so the length stays right and only the content shows the
    // damage. The coins then stay at 100: nothing from the file is credited.
    text.replace(text.find("30"), 2, "99");
    std::ofstream(pendingFile, std::ios::binary | std::ios::trunc) << text;
    KeyValueStore store(folder.Path());
    EXPECT_EQ(store.GetInt("Coins"), 100);
    EXPECT_EQ(ReadBytes(folder / "progress.db.pending.broken"), text);
}

TEST(PendingChangesFormat, EveryKindOfChangeReadsBackAsWritten) {
    // The text with a quote and a line break tests the escaping, and the empty value and negative
    // amount test the less common forms.
    const std::vector<StoreChange> changes = {
        StoreChange::Set("a", 5),         StoreChange::Set("b", 0.5f),   StoreChange::Set("c", std::string("t\"x\n")),
        StoreChange::Set("d", {}),        StoreChange::DeleteAll(),      StoreChange::Add("Coins", -3, 200, 0, 9),
        StoreChange::Raise("Stars", 2, 0), StoreChange::Spend("Coins", 4, 200)};
    std::string id;
    std::vector<StoreChange> read;
    ASSERT_TRUE(PendingChanges::Decode(PendingChanges::Encode("abc", changes), id, read));
    EXPECT_EQ(id, "abc");
    // Stops here on a mismatch, since the loop uses the same index for both lists.
    ASSERT_EQ(read.size(), changes.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].kind, changes[i].kind) << i;
        EXPECT_EQ(read[i].key, changes[i].key) << i;
        EXPECT_EQ(read[i].value, changes[i].value) << i;
        // Compares what both changes make of a starting value of 7, so the numbers a change
        // carries besides its value must also work alike.
        EXPECT_EQ(read[i].AppliedTo(7), changes[i].AppliedTo(7)) << i;
    }
}

}  // namespace
}  // namespace dw
