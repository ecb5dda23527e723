/*
 * Tests how a KeyValueStore opens when its progress.db is damaged, foreign, holds a bad value or
 * cannot be used. Damaged and foreign files are moved aside under a new name and a fresh file is
 * started, with rows that still read brought over. A single bad value is put in a side file while
 * the rest of the store stays in use. Where the place or file cannot be written, the store works
 * in memory, names the problem and leaves the file untouched. The cases are tables of small
 * functions that prepare a folder; each parameterized test runs one, opens the store and checks
 * both its answers and the files left behind.
 */
#include "engine/store/KeyValueStore.hpp"

#include "support/FileBytes.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace dw {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

using test::ReadBytes;

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// when this returns.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A fixed seed gives the same bytes on each run, so a failing case can be repeated; separate seeds
// keep the files of one case different.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

// Runs SQL on a database file through a plain connection, as another program would.
void RunSql(const fs::path& file, const std::string& sql) {
    sqlite3* raw = nullptr;
    // ASSERT leaves only this helper, not the calling test, and works here because the helper
    // returns void.
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    char* error = nullptr;
    int rc = sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, &error);
    // SQLite leaves the message null on success. It is copied before it is freed because the
    // assertion below still prints it.
    std::string message = error ? error : "";
    sqlite3_free(error);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// A real store big enough that damage to part of it cannot go unnoticed.
void WriteFullStore(const fs::path& folder) {
    KeyValueStore store(folder);
    // The 600 rows hold 120,000 characters of text, spread over many pages. Each text follows from
    // its key, so a rescued row can be checked without a copy: key27 holds 200 times 'b', since 27
    // % 26 is 1.
    for (int i = 0; i < 600; ++i) {
        store.SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
    }
}

// A sound store holding an int and a text, then one of its rows changed by another program ("UPDATE kv SET " + change).
void StoreThenChange(const fs::path& folder, const std::string& change) {
    {
        // The inner scope closes the store before the other connection changes its row.
        KeyValueStore store(folder);
        store.SetInt("key1", 5);
        store.SetString("key2", "name");
    }
    RunSql(folder / "progress.db", "UPDATE kv SET " + change);
}

std::vector<fs::path> CorruptFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Matches the mark anywhere in the name, so a moved journal file counts as well as the
        // moved database.
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// The flags default to the common case: the file is moved aside and none of its rows come over.
struct BrokenFile {
    const char* name;
    // Leaves a bad progress.db (and maybe journal files) in the folder.
    std::function<void(const fs::path& folder)> make;
    // Whether there is anything worth keeping aside; an empty file has nothing.
    bool movedAside = true;
    // Damaged in places only: the rows that still read come over to the fresh file.
    bool rowsMayRead = false;
};

// GoogleTest finds this through the argument's namespace and prints the name in place of the
// object's raw bytes.
void PrintTo(const BrokenFile& broken, std::ostream* out) { *out << broken.name; }

class StoreRecovery : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(StoreRecovery, MovesTheFileAsideAndStartsFresh) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    GetParam().make(folder.Path());
    // The bytes are read before the store opens, because opening is what moves the file.
    const std::string original = ReadBytes(file);
    const bool hadWal = fs::exists(folder / "progress.db-wal");
    const std::string originalWal = hadWal ? ReadBytes(folder / "progress.db-wal") : "";
    {
        KeyValueStore store(folder.Path());
        ASSERT_TRUE(store.IsPersistent()) << store.Problem();
        // A successful recovery does not count as a problem; the caller learns of it from
        // MovedAsidePath.
        EXPECT_TRUE(store.Problem().empty());
        // Holds for every case: the 5 under key1 in the foreign tables must not be taken over, and
        // the full stores have a text under key1, which does not read as an int.
        EXPECT_EQ(store.GetInt("key1", -1), -1);
        // In a partly damaged store key1 may have been rescued with its text of 200 'b', so the
        // default is not certain there.
        if (!GetParam().rowsMayRead) {
            EXPECT_EQ(store.GetString("key1", "default"), "default");
        }

        if (GetParam().movedAside) {
            const fs::path moved = store.MovedAsidePath();
            ASSERT_FALSE(moved.empty());
            EXPECT_EQ(moved.parent_path(), folder.Path());
            // rfind with position 0 finds a match only at the start, so this is a prefix check.
            EXPECT_EQ(moved.filename().string().rfind("progress.db.corrupt-", 0), 0u) << moved;
            EXPECT_EQ(ReadBytes(moved), original) << "the damaged file must be kept as it was";
            if (hadWal) {
                // SQLite looks for the WAL under the database's name plus "-wal", so it must take
                // the moved file's new name to remain paired with it.
                EXPECT_EQ(ReadBytes(moved.string() + "-wal"), originalWal) << "its WAL must travel with it";
            }
        } else {
            EXPECT_TRUE(store.MovedAsidePath().empty());
            EXPECT_TRUE(CorruptFiles(folder.Path()).empty());
        }
        // Reading 99 back after reopening shows that the fresh file takes writes and is not itself
        // judged damaged.
        store.SetInt("key1", 99);
    }
    KeyValueStore reopened(folder.Path());
    ASSERT_TRUE(reopened.IsPersistent()) << reopened.Problem();
    EXPECT_TRUE(reopened.MovedAsidePath().empty()) << "the fresh file must count as sound";
    EXPECT_EQ(reopened.GetInt("key1"), 99);
}

const BrokenFile kBrokenFiles[] = {
    {"RandomBytes", [](const fs::path& f) { WriteBytes(f / "progress.db", RandomBytes(8192, 1)); }},
    {"RandomBytesWithJournalFiles",
     [](const fs::path& f) {
         WriteBytes(f / "progress.db", RandomBytes(8192, 2));
         WriteBytes(f / "progress.db-wal", RandomBytes(4096, 3));
         // SQLite would look for these two files beside a fresh progress.db as well, so they
         // cannot stay behind under their old names.
         WriteBytes(f / "progress.db-shm", RandomBytes(32768, 4));
     }},
    {"SqliteHeaderThenGarbage",
     [](const fs::path& f) {
         // The length is given because the header's sixteenth byte is a zero, where a plain C
         // string would end.
         WriteBytes(f / "progress.db", std::string("SQLite format 3\0", 16) + RandomBytes(16384, 5));
     }},
    {"TruncatedStore",
     [](const fs::path& f) {
         WriteFullStore(f);
         // The start of the file stays intact, but pages that its tree refers to are gone.
         fs::resize_file(f / "progress.db", fs::file_size(f / "progress.db") / 2);
     },
     true, true},
    {"OverwrittenPages",
     [](const fs::path& f) {
         WriteFullStore(f);
         std::string bytes = ReadBytes(f / "progress.db");
         // Overwrites 8192 bytes from the middle on without changing the file's size, so the size
         // gives no hint of the damage.
         bytes.replace(bytes.size() / 2, 8192, RandomBytes(8192, 6));
         WriteBytes(f / "progress.db", bytes);
     },
     true, true},
    {"AnotherProgramsDatabase",
     [](const fs::path& f) {
         // A sound SQLite database, but not one of the store's. It is moved aside like a damaged
         // one, so the game never writes into another program's data.
         RunSql(f / "progress.db", "CREATE TABLE scores (name TEXT, points INTEGER);"
                                   "INSERT INTO scores VALUES ('someone', 10);");
     }},
    {"AnotherProgramsTableNamedKv",
     [](const fs::path& f) {
         // The table name and the key match, but the file lacks the store's application_id, so its
         // 5 must not be read as a saved value.
         RunSql(f / "progress.db", "CREATE TABLE kv (key TEXT PRIMARY KEY, kind TEXT, value);"
                                   "INSERT INTO kv VALUES ('key1', 'int', 5);");
     }},
    {"OurMarkerWithoutOurTable",
     [](const fs::path& f) {
         RunSql(f / "progress.db",
                "CREATE TABLE other (x); PRAGMA application_id = 1146571606; PRAGMA user_version = 1;");
     }},
    {"OurMarkerOnAWronglyShapedKv",
     [](const fs::path& f) {
         // The kind column is missing, so a row could not say how its value is to be read.
         RunSql(f / "progress.db", "CREATE TABLE kv (key, value); INSERT INTO kv VALUES ('key1', 5);"
                                   "PRAGMA application_id = 1146571606; PRAGMA user_version = 1;");
     }},
    {"OurMarkerOnAKvWithoutItsConstraints",
     [](const fs::path& f) {
         // The column names are right, but NOT NULL, the CHECK on kind and WITHOUT ROWID are
         // missing; comparing names alone would accept this table.
         RunSql(f / "progress.db", "CREATE TABLE kv (key TEXT PRIMARY KEY, kind TEXT, value);"
                                   "PRAGMA application_id = 1146571606; PRAGMA user_version = 1;");
     }},
    {"OurKvWithAnotherConstraint",
     [](const fs::path& f) {
         // The CHECK leaves out 'text', the kind of a row written by SetString, so such a table
         // would refuse every text the game saves.
         RunSql(f / "progress.db",
                "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN ('int', 'float')),"
                " value) WITHOUT ROWID; PRAGMA application_id = 1146571606; PRAGMA user_version = 1;");
     }},
    {"EmptyFile", [](const fs::path& f) { WriteBytes(f / "progress.db", ""); }, false},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(KeyValueStore, StoreRecovery, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// A store damaged in the middle keeps the rows on either side of the damage, each exactly as it was.
TEST(StoreSalvage, TheRowsAroundADamagedPageComeOverToTheFreshFile) {
    TempFolder folder;
    WriteFullStore(folder.Path());
    std::string bytes = ReadBytes(folder / "progress.db");
    // Damages 4096 bytes in the middle. Rows carry 200 characters each, so at most 20 whole ones
    // fit in that space and most of the 600 lie outside it.
    bytes.replace(bytes.size() / 2, 4096, RandomBytes(4096, 7));
    WriteBytes(folder / "progress.db", bytes);
    KeyValueStore store(folder.Path());
    ASSERT_TRUE(store.IsPersistent()) << store.Problem();
    EXPECT_FALSE(store.MovedAsidePath().empty());
    int kept = 0;
    for (int i = 0; i < 600; ++i) {
        const std::string key = "key" + std::to_string(i);
        // A lost row is allowed, a changed one is not: whatever is still there has to match its
        // original text exactly.
        if (!store.HasKey(key)) continue;
        ++kept;
        EXPECT_EQ(store.GetString(key), std::string(200, static_cast<char>('a' + i % 26))) << key;
    }
    EXPECT_GT(kept, 400) << "the rows before and after the damaged page read";
    // Some rows must be missing, or the damage would have missed the data and the test would show
    // nothing.
    EXPECT_LT(kept, 600);
}

// The store has one int and one text, so a change limited by kind spoils exactly one row and
// leaves the other as the good key.
struct BadValue {
    const char* name;
    const char* change;      // "UPDATE kv SET " + change, on a store of key1 = 5 and key2 = "name"
    const char* badKey;
    const char* goodKey;
};

void PrintTo(const BadValue& bad, std::ostream* out) { *out << bad.name; }

class StoreBadValue : public ::testing::TestWithParam<BadValue> {};

// One value of the wrong kind costs that value only: it is set aside beside the store, the rest stay.
TEST_P(StoreBadValue, IsSetAsideAndEveryOtherValueKept) {
    TempFolder folder;
    StoreThenChange(folder.Path(), GetParam().change);
    // Reads the folder afresh on each call, because the files are counted after the first opening
    // and again after the second.
    auto sideFiles = [&] {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            if (entry.path().filename().string().starts_with("progress.db.unreadable-")) found.push_back(entry.path());
        }
        return found;
    };
    {
        KeyValueStore store(folder.Path());
        ASSERT_TRUE(store.IsPersistent()) << store.Problem();
        // One bad value must not send the whole file aside, as real damage does.
        EXPECT_TRUE(store.MovedAsidePath().empty());
        EXPECT_FALSE(store.HasKey(GetParam().badKey));
        EXPECT_TRUE(store.HasKey(GetParam().goodKey));
    }
    const std::vector<fs::path> aside = sideFiles();
    // Stops the test when there is no side file, since the next line reads the first one.
    ASSERT_EQ(aside.size(), 1u);
    // The tab after the key makes this match the whole key and not the start of a longer one.
    EXPECT_NE(ReadBytes(aside[0]).find(std::string(GetParam().badKey) + "\t"), std::string::npos) << ReadBytes(aside[0]);
    KeyValueStore reopened(folder.Path());
    EXPECT_TRUE(reopened.HasKey(GetParam().goodKey));
    // A second side file would mean that the bad row was still in the database and had been found
    // again.
    EXPECT_EQ(sideFiles().size(), 1u) << "the bad value left the file with its first setting aside";
}

// SQLite lets a value column without a declared type hold any kind of data, so these updates
// succeed. 4294967296 is 2 to the power of 32: it fits SQLite's 64-bit integers but not an int,
// and cutting it to 32 bits would give a believable 0.
const BadValue kBadValues[] = {
    {"AnIntHoldingAText", "value = 'five' WHERE kind = 'int'", "key1", "key2"},
    {"AnIntBeyondAnInt", "value = 4294967296 WHERE kind = 'int'", "key1", "key2"},
    {"ATextHoldingABlob", "value = x'00ff' WHERE kind = 'text'", "key2", "key1"},
};

INSTANTIATE_TEST_SUITE_P(KeyValueStore, StoreBadValue, ::testing::ValuesIn(kBadValues),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnusablePlace {
    const char* name;
    // Prepares the place and returns the folder to open; the holder keeps whatever must stay alive.
    std::function<fs::path(const TempFolder& temp, std::shared_ptr<void>& holder)> make;
    const char* says;  // in the problem, after the place
    bool readable = false;  // the file holds coins = 70, which the session must see
};

void PrintTo(const UnusablePlace& place, std::ostream* out) { *out << place.name; }

class StoreUnusable : public ::testing::TestWithParam<UnusablePlace> {};

TEST_P(StoreUnusable, KeepsValuesInMemoryAndLeavesFilesAlone) {
    TempFolder temp;
    // Declared between the folder and the store, so the store closes first, then the lock is let
    // go, then the folder is removed.
    std::shared_ptr<void> holder;
    const fs::path folder = GetParam().make(temp, holder);
    const fs::path file = folder / "progress.db";
    // Only a regular file is read: opening the pipe for reading would wait for a writer and hang
    // the test.
    const bool hadFile = fs::is_regular_file(file);
    const std::string original = hadFile ? ReadBytes(file) : "";

    KeyValueStore store(folder);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_NE(store.Problem().find(temp.Path().string()), std::string::npos)
        << "the problem should name the place: " << store.Problem();
    EXPECT_NE(store.Problem().find(GetParam().says), std::string::npos) << store.Problem();
    EXPECT_TRUE(store.MovedAsidePath().empty());
    // The session starts from the saved 70 where the file can be read, and without a value
    // elsewhere.
    EXPECT_EQ(store.GetInt("coins", -1), GetParam().readable ? 70 : -1) << "the saves can still be read";

    store.SetInt("coins", 5);
    store.SetString("name", "Ray");
    store.SetFloat("volume", 0.25f);
    store.SetInt("gone", 1);
    // The key exists only in the session, so its deletion has to work without any help from a
    // file.
    store.DeleteKey("gone");
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_EQ(store.GetString("name"), "Ray");
    EXPECT_EQ(store.GetFloat("volume"), 0.25f);
    EXPECT_FALSE(store.HasKey("gone"));
    // In the readable cases the file still holds 70 coins, so the session must remember the
    // deletion and not fall back to the file.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("coins"));

    if (hadFile) {
        // All the changes above must have stayed in memory, including DeleteAll on a store whose
        // saves could be read.
        EXPECT_EQ(ReadBytes(file), original);
    }
    // Two cases return a path that is no folder, and listing one of those would throw.
    if (fs::is_directory(folder)) {
        EXPECT_TRUE(CorruptFiles(folder).empty());
    }
}

const UnusablePlace kUnusablePlaces[] = {
    {"FolderUnderARegularFile",
     [](const TempFolder& temp, std::shared_ptr<void>&) {
         WriteBytes(temp / "blocker", "a file");
         // Nothing can be created below a regular file, whoever runs the test, while a folder
         // without write permission would not stop root.
         return temp / "blocker" / "saves";
     },
     "Not a directory"},
    {"FolderIsARegularFile",
     [](const TempFolder& temp, std::shared_ptr<void>&) {
         WriteBytes(temp / "blocker", "a file");
         return temp / "blocker";
     },
     "Not a directory"},
    {"StoreFileIsAFolder",
     [](const TempFolder& temp, std::shared_ptr<void>&) {
         fs::create_directories(temp / "progress.db");
         return temp.Path();
     },
     "progress.db: it is a folder"},
    {"StoreFileIsAPipe",
     [](const TempFolder& temp, std::shared_ptr<void>&) {
         ::mkfifo((temp / "progress.db").c_str(), 0600);
         // A pipe has to be recognised by its file type before it is opened, since opening one can
         // block.
         return temp.Path();
     },
     "progress.db: it is not a regular file"},
    {"WrittenByANewerVersion",
     [](const TempFolder& temp, std::shared_ptr<void>&) {
         // The temporary store is closed by the end of this line, so the schema number is changed
         // in a file that is no longer in use.
         KeyValueStore(temp.Path()).SetInt("coins", 70);
         RunSql(temp / "progress.db", "PRAGMA user_version = 99");
         return temp.Path();
     },
     "written by a newer version of the game (schema 99, this build reads up to 1)", true},
    {"LockedByAnotherProgram",
     [](const TempFolder& temp, std::shared_ptr<void>& holder) {
         KeyValueStore(temp.Path()).SetInt("coins", 70);
         sqlite3* raw = nullptr;
         sqlite3_open((temp / "progress.db").c_str(), &raw);
         // The shared pointer to void still remembers sqlite3_close, so the caller can keep the
         // connection, and with it the lock, without knowing its type.
         holder = std::shared_ptr<sqlite3>(raw, &sqlite3_close);
         // Exclusive mode keeps the lock between transactions too, and this one is never
         // committed, so the store stays locked out for as long as the holder lives.
         sqlite3_exec(raw, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
         return temp.Path();
     },
     "database is locked", true},
};

INSTANTIATE_TEST_SUITE_P(KeyValueStore, StoreUnusable, ::testing::ValuesIn(kUnusablePlaces),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
