#pragma once
#include <filesystem>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/store/PendingChanges.hpp"
#include "engine/store/StoreRows.hpp"
#include "engine/store/StoreValue.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace dw {

// The player's saved progress and settings: typed values by key in one SQLite
// file. Every write is committed (and synced) before the call returns, so it
// survives a crash or a power cut. Never throws: a damaged file is moved aside
// and a file that cannot be used at all gives a store that lives in memory for
// this session, so play always goes on. Game thread only.
//
// File layout (schema version 1, in PRAGMA user_version; PRAGMA application_id
// marks the file as ours):
//   CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL,
//                    kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'text')),
//                    value) WITHOUT ROWID;
class KeyValueStore {
public:
    // Opens or creates folder/fileName, creating the folder if needed.
    explicit KeyValueStore(const std::filesystem::path& folder, std::string_view fileName = "progress.db");
    // Closes the file; every write was already committed, or is tried once more now.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The stored int, or defaultValue when the key is missing or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // Committed before returning; when that fails (another program holds the file's lock, the disk is
    // full), logged, read back for the rest of the session and kept in <file>.pending until a later
    // write or start of the game brings it into the file.
    void SetInt(std::string_view key, int value);
    // Counts shared with any other copy of the game on the same file: each change is made in one write
    // transaction against the value in the file, so two copies' credits both count. Kept back like SetInt
    // when it cannot be written. The stored count (fallback when missing) plus amount, kept in low..high.
    int AddInt(std::string_view key, int amount, int fallback, int low, int high);
    // The stored count (fallback when missing) raised to value when that is more; never lowers it.
    int RaiseInt(std::string_view key, int value, int fallback = 0);
    // Takes price off the stored count (fallback when missing) only when it holds that much; whether it did.
    bool SpendInt(std::string_view key, int price, int fallback);
    // The stored float, or defaultValue when missing or of another type (a stored NaN reads as missing).
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    // Committed before returning, like SetInt.
    void SetFloat(std::string_view key, float value);
    // The stored text, or defaultValue when missing or of another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // Committed before returning, like SetInt.
    void SetString(std::string_view key, std::string_view value);

    // True when the key holds a value of any type.
    bool HasKey(std::string_view key) const;
    // Removes one key (of any type), committed like SetInt; a missing key is no error.
    void DeleteKey(std::string_view key);
    // Removes every key, committed like SetInt.
    void DeleteAll();

    // Writes a consistent copy of the store to path (replacing it) through SQLite's backup API;
    // false, with an Error log line, when that fails. Values whose save failed this session are not in it.
    bool ExportTo(const std::filesystem::path& path) const;

    // False when values last only for this session (the file could not be used).
    bool IsPersistent() const { return persistent; }

    // The player's store of this run, which the game's progress accessors use
    // (a documented single instance: the app sets it, tests set their own).
    static KeyValueStore* Main() { return main; }
    static void SetMain(KeyValueStore* store) {
        main = store;
        ++changes;
    }
    // Grows with every write to any store and every change of the main one: a value read again and
    // again (a setting read every frame) is kept in memory while this stands still.
    static std::uint64_t Changes() { return changes; }
    // Why the store is not persistent, for the player to read; empty when it is.
    const std::string& Problem() const { return problem; }
    // Where an unreadable file found at opening was moved (<file>.corrupt-<YYYYMMDD-HHMMSS>, its WAL
    // beside it), so the UI can tell the player; empty when there was none.
    const std::filesystem::path& MovedAsidePath() const { return movedAside; }
    // The database file, even when it could not be used.
    const std::filesystem::path& Path() const { return path; }

private:
    static inline KeyValueStore* main = nullptr;
    // The id of the last batch of kept-back changes the file took in.
    static constexpr std::string_view kMergedKey = "StorePendingMerged";
    static inline std::uint64_t changes = 0;
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    using Value = StoreValue;

    std::string OpenFile();
    void OpenInMemory();
    std::string Prepare();
    Value Read(std::string_view key) const;
    // What the file holds for key, without the changes kept back.
    Value ReadFile(std::string_view key) const;
    // Makes change in the file, with every change kept back before it; the key's value before and after.
    std::pair<Value, Value> Apply(StoreChange change);
    // Writes every change kept back in one transaction (a full disk gets one more try after folding the
    // write-ahead log into the database); true when none is left.
    bool Flush();
    bool TryFlush();
    // Takes in the changes an earlier session could not save, once.
    void MergePending();
    // Carries the rows that still read over from a damaged file moved aside, and sets the values that are not
    // of their kind aside beside the file.
    void TakeInRescuedRows();
    // Fills the session's store from a file that cannot be written, without touching it.
    void ReadWhatTheFileHolds();
    // Binds and runs the save of one value (monostate: the key's deletion); false when it did not reach the file.
    bool Save(std::string_view key, const Value& value);
    bool Run(sqlite3_stmt* statement);
    bool Exec(const char* sql);

    std::filesystem::path path;
    bool persistent = false;
    std::string problem;
    std::filesystem::path movedAside;

    // Declared before the statements so they are finalized before it closes.
    Database db;
    Statement selectStatement;
    Statement upsertStatement;
    Statement deleteStatement;
    Statement deleteAllStatement;

    // Rows found at opening that must be carried over or set aside once the file is set up.
    StoreRows rescued;
    // Changes not yet in the file, in order; reads see them on top of what the file holds.
    PendingChanges pending;
    // The kept-back changes are in the pending file too, so the file must note when it takes them in.
    bool pendingOnDisk = false;
    // The last change a flush made: what its key held in the file before it and after.
    Value flushedBefore;
    Value flushedAfter;
    // Why the last save that failed did, and whether for want of room.
    std::string saveError;
    bool saveFull = false;
};

}  // namespace dw
