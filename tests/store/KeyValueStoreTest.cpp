/*
 * Checks that the SQLite-backed store gives back what was written, both in the session and from
 * the file, and that its file can be read, shared and exported. Value cases pair a write with a
 * check that runs on the writing store and then on a reopened one. Other tests open the file with
 * plain SQLite calls to see its layout, or to play a second program holding the write lock. Each
 * test works in its own temporary folder, and a store that cannot use its folder is expected to
 * keep working in memory.
 */
#include "engine/store/KeyValueStore.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <chrono>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <string>
#include <thread>

namespace dw {
namespace {

using test::TempFolder;

// One write and the reads that must hold after it. check takes a const store, so it runs twice
// without changing what the second run sees.
struct ValueCase {
    const char* name;
    std::function<void(KeyValueStore&)> write;
    // Runs on the writing store and again on a reopened one.
    std::function<void(const KeyValueStore&)> check;
};

void PrintTo(const ValueCase& value, std::ostream* out) { *out << value.name; }

class StoreValues : public ::testing::TestWithParam<ValueCase> {};

// The inner scope closes the first store before the second opens, so the second check reads what
// reached the file and not the first store's memory. The traces tell which of the two runs failed.
TEST_P(StoreValues, ReadBackInSessionAndAfterReopen) {
    TempFolder folder;
    {
        KeyValueStore store(folder.Path());
        ASSERT_TRUE(store.IsPersistent()) << store.Problem();
        GetParam().write(store);
        SCOPED_TRACE("same session");
        GetParam().check(store);
    }
    KeyValueStore reopened(folder.Path());
    ASSERT_TRUE(reopened.IsPersistent()) << reopened.Problem();
    SCOPED_TRACE("after reopening");
    GetParam().check(reopened);
}

const ValueCase kValueCases[] = {
    {"Ints",
     [](KeyValueStore& s) {
         s.SetInt("coins", 1250);
         s.SetInt("zero", 0);
         // The ends of the int range show that no value is kept back as a marker for a missing
         // key.
         s.SetInt("lowest", std::numeric_limits<int>::min());
         s.SetInt("highest", std::numeric_limits<int>::max());
     },
     [](const KeyValueStore& s) {
         EXPECT_EQ(s.GetInt("coins", -1), 1250);
         EXPECT_EQ(s.GetInt("zero", -1), 0);
         EXPECT_EQ(s.GetInt("lowest"), std::numeric_limits<int>::min());
         EXPECT_EQ(s.GetInt("highest"), std::numeric_limits<int>::max());
     }},
    {"Floats",
     [](KeyValueStore& s) {
         s.SetFloat("volume", 0.35f);
         // The smallest denormal is lost if a value goes through rounded text or is flushed to
         // zero. The exact comparisons in the check rely on each float surviving bit for bit,
         // which a double column allows.
         s.SetFloat("smallest", std::numeric_limits<float>::denorm_min());
         s.SetFloat("negative", -1.0e30f);
         s.SetFloat("infinite", std::numeric_limits<float>::infinity());
         s.SetFloat("whole", 2.0f);
         // NaN is the one float here that does not read back: the reader gets its default, 1.0 in
         // the check. SQLite itself turns a bound NaN into NULL.
         s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
     },
     [](const KeyValueStore& s) {
         EXPECT_EQ(s.GetFloat("volume", -1), 0.35f);
         EXPECT_EQ(s.GetFloat("smallest"), std::numeric_limits<float>::denorm_min());
         EXPECT_EQ(s.GetFloat("negative"), -1.0e30f);
         EXPECT_EQ(s.GetFloat("infinite"), std::numeric_limits<float>::infinity());
         EXPECT_EQ(s.GetFloat("whole", -1), 2.0f);
         EXPECT_EQ(s.GetFloat("nan", 1.0f), 1.0f);
     }},
    {"Texts",
     [](KeyValueStore& s) {
         s.SetString("name", "Ørjan \xF0\x9F\x90\x99");
         s.SetString("empty", "");
         // The length is given because the text holds a zero byte; without it the string would end
         // after "a".
         s.SetString("withNul", std::string("a\0b", 3));
         // The quote would end a literal in a statement pasted together from text, so reading this
         // back unchanged shows it was handled as data.
         s.SetString("sql", "'); DROP TABLE kv; --");
     },
     [](const KeyValueStore& s) {
         EXPECT_EQ(s.GetString("name"), "Ørjan \xF0\x9F\x90\x99");
         // An empty text is a stored value, not a missing one, so the default must not replace it.
         EXPECT_EQ(s.GetString("empty", "default"), "");
         EXPECT_TRUE(s.HasKey("empty"));
         EXPECT_EQ(s.GetString("withNul"), std::string("a\0b", 3));
         EXPECT_EQ(s.GetString("sql"), "'); DROP TABLE kv; --");
     }},
    {"MissingKeysGiveTheDefault",
     [](KeyValueStore& s) { s.SetInt("other", 1); },
     [](const KeyValueStore& s) {
         EXPECT_EQ(s.GetInt("missing", 7), 7);
         EXPECT_EQ(s.GetInt("missing"), 0);
         EXPECT_EQ(s.GetFloat("missing", 2.5f), 2.5f);
         EXPECT_EQ(s.GetString("missing", "none"), "none");
         EXPECT_FALSE(s.HasKey("missing"));
     }},
    {"AnotherTypeGivesTheDefault",
     [](KeyValueStore& s) {
         s.SetInt("level", 3);
         s.SetFloat("speed", 1.5f);
         s.SetString("title", "abc");
         s.SetString("digits", "42");
     },
     [](const KeyValueStore& s) {
         // Reads do not convert: an int read as a float gives the default 9.0, not 3.0. HasKey
         // looks at the key alone, whatever its type.
         EXPECT_EQ(s.GetString("level", "d"), "d");
         EXPECT_EQ(s.GetFloat("level", 9.0f), 9.0f);
         EXPECT_EQ(s.GetInt("speed", 5), 5);
         EXPECT_EQ(s.GetString("speed", "d"), "d");
         EXPECT_EQ(s.GetInt("title", 4), 4);
         EXPECT_EQ(s.GetFloat("title", 4.0f), 4.0f);
         // A text that looks like a number stays a text.
         EXPECT_EQ(s.GetInt("digits", -1), -1);
         EXPECT_EQ(s.GetString("digits"), "42");
         EXPECT_TRUE(s.HasKey("level"));
         EXPECT_TRUE(s.HasKey("title"));
     }},
    {"OverwritingChangesValueAndType",
     [](KeyValueStore& s) {
         s.SetInt("best", 10);
         s.SetInt("best", 20);
         s.SetInt("slot", 1);
         // The key changes from int to text. GetInt must then give its default, which fails if the
         // old int lives on beside the new text.
         s.SetString("slot", "sub-2");
     },
     [](const KeyValueStore& s) {
         EXPECT_EQ(s.GetInt("best"), 20);
         EXPECT_EQ(s.GetString("slot"), "sub-2");
         EXPECT_EQ(s.GetInt("slot", -1), -1);
     }},
    {"KeysAreExact",
     [](KeyValueStore& s) {
         s.SetInt("coins", 1);
         s.SetInt("Coins", 2);
         // Case and a trailing space both make a different key, and the empty string is a key like
         // the others.
         s.SetInt("coins ", 3);
         s.SetInt("", 4);
         s.SetInt(std::string(1000, 'k'), 5);
     },
     [](const KeyValueStore& s) {
         EXPECT_EQ(s.GetInt("coins"), 1);
         EXPECT_EQ(s.GetInt("Coins"), 2);
         EXPECT_EQ(s.GetInt("coins "), 3);
         EXPECT_EQ(s.GetInt(""), 4);
         EXPECT_EQ(s.GetInt(std::string(1000, 'k')), 5);
     }},
    {"DeleteKeyLeavesTheOthers",
     [](KeyValueStore& s) {
         s.SetInt("a", 1);
         s.SetString("b", "two");
         s.DeleteKey("a");
         // Deleting a key that was never written must do nothing and leave "b" alone.
         s.DeleteKey("never-written");
     },
     [](const KeyValueStore& s) {
         EXPECT_FALSE(s.HasKey("a"));
         EXPECT_EQ(s.GetInt("a", -1), -1);
         EXPECT_EQ(s.GetString("b"), "two");
     }},
    {"DeleteAllThenWrite",
     [](KeyValueStore& s) {
         s.SetInt("a", 1);
         s.SetString("b", "two");
         s.SetFloat("c", 3.0f);
         s.DeleteAll();
         // Written after DeleteAll to show that the store still takes values and that the clearing
         // does not reach later writes.
         s.SetInt("after", 4);
     },
     [](const KeyValueStore& s) {
         EXPECT_FALSE(s.HasKey("a"));
         EXPECT_FALSE(s.HasKey("b"));
         EXPECT_FALSE(s.HasKey("c"));
         EXPECT_EQ(s.GetInt("after"), 4);
     }},
};

INSTANTIATE_TEST_SUITE_P(KeyValueStore, StoreValues, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Gives the first column of the first row as text, with markers for no row and for NULL so that
// neither passes for an empty text. If the statement does not prepare, the test is marked failed
// and stepping the null statement ends in "<no row>". The text belongs to the statement, so it is
// copied into the result before the statement is finalized.
std::string QueryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &raw, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
    if (sqlite3_step(statement.get()) != SQLITE_ROW) {
        return "<no row>";
    }
    const unsigned char* text = sqlite3_column_text(statement.get(), 0);
    return text ? reinterpret_cast<const char*>(text) : "<null>";
}

// Other tools (a save inspector, support scripts) read the file without this class.
TEST(KeyValueStore, WritesTheDocumentedFileLayout) {
    TempFolder folder;
    const auto file = folder / "a" / "b" / "settings.db";
    {
        // Neither "a" nor "b" exists yet; the store has to create both.
        KeyValueStore store(folder / "a" / "b", "settings.db");
        ASSERT_TRUE(store.IsPersistent()) << store.Problem();
        EXPECT_EQ(store.Path(), file);
        store.SetInt("coins", 1);
        store.SetFloat("volume", 0.5f);
        store.SetString("name", "Ray");
    }
    sqlite3* raw = nullptr;
    // Read-only, so a missing file fails here instead of being created empty.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    EXPECT_EQ(QueryText(db.get(), "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(QueryText(db.get(), "PRAGMA application_id"), std::to_string(0x44574B56));
    EXPECT_EQ(QueryText(db.get(), "PRAGMA user_version"), "1");
    // The inner query sorts the keys so the joined text can be compared whole. typeof gives
    // SQLite's own storage class, which shows that numbers are stored as numbers beside the kind
    // column.
    EXPECT_EQ(QueryText(db.get(), "SELECT group_concat(key || ':' || kind || ':' || typeof(value), ',')"
                                  " FROM (SELECT * FROM kv ORDER BY key)"),
              "coins:int:integer,name:text:text,volume:float:real");
}

// Two copies of the game started at once on a first run (a double click)
// both find no table; the one that waits for the other's commit must then
// use the table the other made, not give up saving for its whole session.
TEST(KeyValueStore, ASecondCopyStartingOnAFreshFileUsesTheTableTheFirstMade) {
    // A store makes this file so that the table's definition and both header numbers are taken
    // from it; a copy of the schema written here could fall out of step with the class.
    TempFolder model;
    { KeyValueStore made(model.Path()); }
    std::string schema;
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2((model / "progress.db").c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
        schema = QueryText(db.get(), "SELECT sql FROM sqlite_master WHERE name = 'kv'") + ";PRAGMA application_id = " +
                 QueryText(db.get(), "PRAGMA application_id") + ";PRAGMA user_version = " +
                 QueryText(db.get(), "PRAGMA user_version");
    }
    TempFolder folder;
    std::promise<void> creating;
    std::thread first([&] {
        sqlite3* raw = nullptr;
        sqlite3_open_v2((folder / "progress.db").c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
        // BEGIN IMMEDIATE takes the write lock at once, so the table exists but other connections
        // cannot see it until the commit.
        sqlite3_exec(db.get(), ("PRAGMA journal_mode = WAL;BEGIN IMMEDIATE;" + schema).c_str(), nullptr, nullptr, nullptr);
        // Signalled once the transaction is open, so the second store starts while the table is
        // still uncommitted. The pause holds the lock for about 150 milliseconds more.
        creating.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr);
    });
    creating.get_future().wait();
    {
        KeyValueStore second(folder.Path());
        first.join();
        EXPECT_TRUE(second.IsPersistent()) << second.Problem();
        second.SetInt("coins", 7);
    }
    // A store that had fallen back to memory would also return 7 in its own session; reading from
    // a fresh one shows the value reached the file.
    KeyValueStore reopened(folder.Path());
    EXPECT_EQ(reopened.GetInt("coins"), 7);
}

TEST(KeyValueStore, ExportHoldsEveryValueAndReplacesAnOlderExport) {
    TempFolder folder;
    const auto target = folder / "exports" / "copy.db";
    KeyValueStore store(folder / "live");
    store.SetInt("coins", 30);
    store.SetString("name", "Nautilus");
    store.SetFloat("volume", 0.5f);
    // The live store stays open: what it wrote is still only in its WAL.
    ASSERT_TRUE(store.ExportTo(target));

    // One value changes and one key goes, so the second export must replace the first: merging
    // into the old copy would leave "name" behind.
    store.SetInt("coins", 31);
    store.DeleteKey("name");
    ASSERT_TRUE(store.ExportTo(target));

    KeyValueStore copy(target.parent_path(), "copy.db");
    ASSERT_TRUE(copy.IsPersistent()) << copy.Problem();
    // The copy must open as a sound store file, with nothing moved aside, and the export must
    // leave no temporary file next to it.
    EXPECT_TRUE(copy.MovedAsidePath().empty());
    EXPECT_EQ(copy.GetInt("coins"), 31);
    EXPECT_FALSE(copy.HasKey("name"));
    EXPECT_EQ(copy.GetFloat("volume"), 0.5f);
    EXPECT_FALSE(std::filesystem::exists(folder / "exports" / "copy.db.export-tmp"));
}

TEST(KeyValueStore, ExportFailsCleanlyOnABadTarget) {
    TempFolder folder;
    KeyValueStore store(folder.Path());
    store.SetInt("coins", 30);
    std::ofstream(folder / "blocker") << "a file, not a folder";

    // The store's own file is refused as a target. The second target fails because "blocker" is a
    // file, so no folder can exist below it.
    EXPECT_FALSE(store.ExportTo(store.Path()));
    EXPECT_FALSE(store.ExportTo(folder / "blocker" / "copy.db"));

    EXPECT_EQ(store.GetInt("coins"), 30);
    store.SetInt("coins", 31);
    // A second store reads the file while the first is still open, which shows that saving goes on
    // after the failed exports.
    EXPECT_EQ(KeyValueStore(folder.Path()).GetInt("coins"), 31);
}

TEST(KeyValueStore, InMemoryStoreExportsToo) {
    TempFolder folder;
    std::ofstream(folder / "blocker") << "a file, not a folder";
    // The folder cannot be made below a file, so the store keeps its values in memory. Exporting
    // must still write them to a file that a normal store can open.
    KeyValueStore store(folder / "blocker" / "saves");
    ASSERT_FALSE(store.IsPersistent());
    store.SetInt("coins", 12);
    ASSERT_TRUE(store.ExportTo(folder / "rescued.db"));
    EXPECT_EQ(KeyValueStore(folder.Path(), "rescued.db").GetInt("coins"), 12);
}

}  // namespace
}  // namespace dw
