#include "engine/store/KeyValueStore.hpp"

#include "engine/core/Log.hpp"
#include "engine/store/BrowserStorage.hpp"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <initializer_list>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace dw {
namespace {

constexpr int kSchemaVersion = 1;
// "DWKV": tells our files from every other SQLite database, including one that
// happens to have a table called kv.
constexpr int kApplicationId = 0x44574B56;
// Rides out a commit by a second copy of the game without stalling a frame for long.
constexpr int kBusyTimeoutMs = 500;

// The value column has no declared type, so SQLite keeps each value as bound: a text "42" stays a text.
// SQLite keeps this text in the file: a kv table with any other text is not one this game made.
constexpr const char* kTableSql =
    "CREATE TABLE kv ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'text')),"
    " value"
    ") WITHOUT ROWID";

// A copy of the game setting up a new file holds locks that SQLite's busy
// wait does not ride out (changing the journal mode): the opening tries again,
// for a second or so. A lock held for longer (another program keeping the file
// open) must not freeze the start: each try of a read waits out the busy
// timeout as well, so the limit is on the time, not the tries.
constexpr auto kBusyPatience = std::chrono::milliseconds(1500);
constexpr auto kBusyRetryWait = std::chrono::milliseconds(25);

// Waits a moment and says whether to try again, until the patience runs out.
bool WaitForLock(std::chrono::steady_clock::time_point giveUp) {
    if (std::chrono::steady_clock::now() >= giveUp) return false;
    std::this_thread::sleep_for(kBusyRetryWait);
    return true;
}

bool Busy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

std::string CreateSchemaSql() {
    return std::string("BEGIN IMMEDIATE;") + kTableSql +
           ";"
           "PRAGMA application_id = " +
           std::to_string(kApplicationId) + ";PRAGMA user_version = " + std::to_string(kSchemaVersion) +
           ";COMMIT;";
}

struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using LocalStatement = std::unique_ptr<sqlite3_stmt, Finalize>;

struct BackupFinish {
    void operator()(sqlite3_backup* backup) const { sqlite3_backup_finish(backup); }
};

// The first column of the first row of a query; rc is SQLITE_OK when it ran.
struct Row {
    int rc = SQLITE_OK;
    sqlite3_int64 number = 0;
    std::string text;
};

Row QueryOne(sqlite3* db, const char* sql) {
    Row row;
    sqlite3_stmt* raw = nullptr;
    row.rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    LocalStatement statement(raw);
    if (row.rc != SQLITE_OK) {
        return row;
    }
    int stepped = sqlite3_step(statement.get());
    if (stepped == SQLITE_ROW) {
        row.number = sqlite3_column_int64(statement.get(), 0);
        if (const unsigned char* text = sqlite3_column_text(statement.get(), 0)) {
            row.text.assign(reinterpret_cast<const char*>(text),
                            static_cast<size_t>(sqlite3_column_bytes(statement.get(), 0)));
        }
        row.rc = SQLITE_OK;
    } else {
        row.rc = stepped == SQLITE_DONE ? SQLITE_OK : stepped;
    }
    return row;
}

enum class FileState {
    Fresh,     // a new or empty file: nothing to lose
    Ours,      // a sound store this build can read
    Damaged,   // corrupt or another program's: kept aside under a new name, play starts fresh
    Unusable,  // possibly fine but not usable now (locked, read-only, newer): leave it alone
};

struct Inspection {
    FileState state;
    std::string detail;
    bool busy = false;         // Unusable only because another connection held a lock
    bool salvageable = false;  // Damaged in places: the rows that still read are worth carrying over
    bool badRows = false;      // Ours, but some values are not of their kind (detail says which)
};

// integrity_check can list hundreds of problems; a log line needs only the first few.
std::string FirstLines(const std::string& report) {
    constexpr int kLines = 3;
    std::string result;
    size_t start = 0;
    for (int line = 0; line < kLines && start < report.size(); ++line) {
        size_t end = report.find('\n', start);
        if (!result.empty()) {
            result += " / ";
        }
        result += report.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? report.size() : end + 1;
    }
    if (start < report.size()) {
        result += " / ...";
    }
    return result;
}

// A row whose value is not of its kind: every write binds the kind's type, so only another
// program (or damage) leaves one. A NaN float is stored as NULL and reads as missing.
constexpr const char* kWrongKindWhere =
    " WHERE NOT ((kind = 'int' AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)"
    " OR (kind = 'float' AND typeof(value) IN ('real', 'integer', 'null'))"
    " OR (kind = 'text' AND typeof(value) = 'text'))";

Inspection FromError(sqlite3* db, int rc) {
    int primary = rc & 0xff;
    bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return {damaged ? FileState::Damaged : FileState::Unusable, sqlite3_errmsg(db), Busy(rc)};
}

// Not quick_check: that misses rows out of key order, after which a write adds a second row for
// the key and reading goes on finding the old one. The store is small, so the full check is quick.
std::optional<Inspection> IntegrityProblem(sqlite3* db) {
    Row check = QueryOne(db, "PRAGMA integrity_check");
    if (check.rc != SQLITE_OK) {
        return FromError(db, check.rc);
    }
    if (check.text != "ok") {
        return Inspection{FileState::Damaged, "its integrity check failed: " + FirstLines(check.text), false, true};
    }
    return std::nullopt;
}

Inspection Inspect(sqlite3* db) {
    Row tables = QueryOne(db, "SELECT count(*) FROM sqlite_schema");
    if (tables.rc != SQLITE_OK) {
        return FromError(db, tables.rc);
    }
    Row applicationId = QueryOne(db, "PRAGMA application_id");
    Row version = QueryOne(db, "PRAGMA user_version");
    if (applicationId.rc != SQLITE_OK || version.rc != SQLITE_OK) {
        return FromError(db, applicationId.rc != SQLITE_OK ? applicationId.rc : version.rc);
    }
    if (tables.number == 0 && applicationId.number == 0 && version.number == 0) {
        // No tables yet, but the file may still hold a broken header or free list, which our first
        // writes would build on and the next start would find damaged.
        return IntegrityProblem(db).value_or(Inspection{FileState::Fresh, {}});
    }
    if (applicationId.number != kApplicationId) {
        Row names = QueryOne(db, "SELECT group_concat(name, ', ') FROM sqlite_schema WHERE type = 'table'");
        return {FileState::Damaged, "it belongs to another program (application_id " +
                                        std::to_string(applicationId.number) + ", tables: " +
                                        (names.text.empty() ? std::string("none") : names.text) + ")"};
    }
    if (version.number > kSchemaVersion) {
        return {FileState::Unusable, "it was written by a newer version of the game (schema " +
                                         std::to_string(version.number) + ", this build reads up to " +
                                         std::to_string(kSchemaVersion) + ")"};
    }
    Row ourTable = QueryOne(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'kv'");
    if (ourTable.rc != SQLITE_OK) {
        return FromError(db, ourTable.rc);
    }
    if (version.number < 1 || ourTable.number != 1) {
        return {FileState::Damaged, "its kv table or schema version is missing"};
    }
    if (std::optional<Inspection> problem = IntegrityProblem(db)) {
        return *problem;
    }
    Row schema = QueryOne(db, "SELECT group_concat(sql, '; ') FROM sqlite_schema");
    if (schema.rc != SQLITE_OK) {
        return FromError(db, schema.rc);
    }
    if (schema.text != kTableSql) {
        return {FileState::Damaged, "its tables are not the ones this game writes (" + schema.text.substr(0, 160) + ")"};
    }
    Row wrongKinds = QueryOne(db, (std::string("SELECT count(*) FROM kv") + kWrongKindWhere).c_str());
    if (wrongKinds.rc != SQLITE_OK) {
        return FromError(db, wrongKinds.rc);
    }
    if (wrongKinds.number > 0) {
        Row first = QueryOne(db, (std::string("SELECT quote(key) || ' (' || kind || ' holding ' || typeof(value) || ')'"
                                              " FROM kv") + kWrongKindWhere + " LIMIT 1").c_str());
        Inspection found{FileState::Ours, std::to_string(wrongKinds.number) + " of its values are not of their kind, " +
                                              first.text + " the first"};
        found.badRows = sqlite3_db_readonly(db, "main") != 1;
        if (found.badRows) return found;
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        return {FileState::Unusable, "the file is read-only"};
    }
    return {FileState::Ours, {}};
}

// Builds by appending: GCC 12's -Wrestrict misfires on "literal" + std::string temporaries in Release builds.
std::string Concat(std::initializer_list<std::string_view> parts) {
    std::string result;
    for (std::string_view part : parts) {
        result += part;
    }
    return result;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

// The journal files travel with the database: left behind, SQLite would replay
// the old WAL onto the fresh file.
constexpr std::array<std::string_view, 3> kSiblings = {"-wal", "-shm", "-journal"};

// Moves file and its journal files to file.corrupt-<timestamp>; returns the new name, or empty with error set.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& error) {
    std::filesystem::path base = WithSuffix(file, Concat({".corrupt-", Timestamp()}));
    std::filesystem::path target = base;
    for (int n = 2; std::filesystem::exists(target, error) || std::filesystem::exists(WithSuffix(target, "-wal"), error);
         ++n) {
        target = WithSuffix(base, Concat({"-", std::to_string(n)}));
    }
    std::filesystem::rename(file, target, error);
    if (error) {
        return {};
    }
    for (std::string_view suffix : kSiblings) {
        std::filesystem::path sibling = WithSuffix(file, suffix);
        std::error_code ignored;
        if (!std::filesystem::exists(sibling, ignored)) {
            continue;
        }
        std::filesystem::rename(sibling, WithSuffix(target, suffix), error);
        if (error) {
            std::filesystem::remove(sibling, error);
        }
        if (error) {
            return {};
        }
    }
    return target;
}

std::string ErrorMessage(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null data pointer would bind SQL NULL instead of an empty text.
    sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

void KeyValueStore::DatabaseCloser::operator()(sqlite3* database) const { sqlite3_close_v2(database); }

void KeyValueStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

KeyValueStore::KeyValueStore(const std::filesystem::path& folder, std::string_view fileName)
    : path(folder / std::filesystem::path(fileName)), pending(WithSuffix(path, ".pending")) {
    std::string failure;
    try {
        failure = OpenFile();
        if (failure.empty()) {
            failure = Prepare();
        }
    } catch (const std::exception& e) {
        failure = std::string("cannot open the store: ") + e.what();
    }
    if (failure.empty()) {
        // A browser that refused its storage leaves a file that works but lasts only as long as the page.
        problem = BrowserStorage::Problem();
        persistent = problem.empty();
        if (persistent) Log::Info("store: using " + path.string());
        else Log::Error("store: " + problem + "; progress will be kept for this session only");
        TakeInRescuedRows();
        MergePending();
        return;
    }
    problem = failure;
    Log::Error("store: " + problem + "; progress will be kept for this session only");
    OpenInMemory();
    // The saves may still be read: the player sees their progress, though nothing is written back.
    ReadWhatTheFileHolds();
}

KeyValueStore::~KeyValueStore() {
    // The disk may have room again since the last write, or the lock be free: the last chance this session.
    if (pending.empty() || Flush()) return;
    if (persistent && pending.Save()) {
        Log::Error("store: " + std::to_string(pending.changes().size()) + " changes of this session could not be saved to " +
                   path.string() + "; they are kept in " + pending.file().string() + " for the next start");
    }
}

std::string KeyValueStore::OpenFile() {
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            return "cannot create the folder " + path.parent_path().string() + ": " + error.message();
        }
    }
    // SQLite would say only "unable to open database file" or "disk I/O error".
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) {
        return "cannot open " + path.string() + ": it is a folder";
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return "cannot open " + path.string() + ": it is not a regular file (a pipe or a device)";
    }
    int attempt = 0;     // a damaged file moved aside, or a table made by another copy, looks again once
    // Another copy of the game may hold the new file while it sets it up.
    const auto giveUp = std::chrono::steady_clock::now() + kBusyPatience;
    for (;;) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        Database opened(raw);
        if (rc != SQLITE_OK) {
            return "cannot open " + path.string() + ": " + ErrorMessage(raw);
        }
        sqlite3_extended_result_codes(opened.get(), 1);
        sqlite3_busy_timeout(opened.get(), kBusyTimeoutMs);
        // Until the file is known to be ours, closing must not checkpoint into it or delete its WAL:
        // a damaged or newer file is kept exactly as found.
        sqlite3_db_config(opened.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        Inspection found = Inspect(opened.get());
        if (found.busy && WaitForLock(giveUp)) continue;
        if (found.state == FileState::Unusable) {
            return "cannot use " + path.string() + ": " + found.detail;
        }
        if (found.state == FileState::Damaged) {
            if (attempt > 0) {
                return "cannot start a fresh file at " + path.string() + ": " + found.detail;
            }
            if (found.salvageable) rescued = StoreRows::Read(opened.get());
            opened.reset();
            std::filesystem::path target = MoveAside(path, error);
            if (target.empty()) {
                return path.string() + " cannot be read as a store (" + found.detail +
                       ") nor moved aside: " + error.message();
            }
            movedAside = target;
            Log::Error("store: " + path.string() + " cannot be read as a store (" + found.detail + "); moved it to " +
                       target.string() + (rescued.good.empty() ? std::string(" and starting with defaults")
                                                                : ", keeping the " + std::to_string(rescued.good.size()) +
                                                                      " values that still read"));
            ++attempt;
            continue;
        }

        sqlite3_db_config(opened.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        Row journal = QueryOne(opened.get(), "PRAGMA journal_mode = WAL");
        if (Busy(journal.rc) && WaitForLock(giveUp)) continue;
        if (journal.rc != SQLITE_OK) {
            return "cannot set up " + path.string() + ": " + ErrorMessage(opened.get());
        }
        if (journal.text != "wal") {
            Log::Warning("store: " + path.string() + " stays in journal mode " + journal.text +
                         "; writes are still synced");
        }
        std::string setup = "PRAGMA synchronous = FULL;";
        if (found.state == FileState::Fresh) {
            setup += CreateSchemaSql();
        }
        if (int rc = sqlite3_exec(opened.get(), setup.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
            std::string message = ErrorMessage(opened.get());
            sqlite3_exec(opened.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            if (Busy(rc) && WaitForLock(giveUp)) continue;
            // A second copy of the game started at the same moment may have made the
            // table while this one waited for its lock: look at the file again.
            if (found.state == FileState::Fresh && attempt == 0) {
                ++attempt;
                continue;
            }
            return "cannot write to " + path.string() + ": " + message;
        }
        if (found.badRows) {
            rescued = StoreRows::Read(opened.get());
            Log::Error("store: " + path.string() + ": " + found.detail + "; setting them aside and keeping the rest");
        }
        db = std::move(opened);
        return {};
    }
}

void KeyValueStore::TakeInRescuedRows() {
    if (rescued.good.empty() && rescued.bad.empty()) return;
    const std::string stamp = Timestamp();
    if (!rescued.bad.empty()) {
        const std::filesystem::path aside = rescued.SetAside(path, stamp);
        if (!aside.empty()) Log::Info("store: the values that were not of their kind are kept in " + aside.string());
        // Dropped from the file only once they are safe beside it.
        if (!aside.empty() && movedAside.empty() && !Exec((std::string("DELETE FROM kv") + kWrongKindWhere).c_str())) {
            Log::Error("store: cannot drop the values set aside from " + path.string() + ": " + saveError);
        }
    }
    if (!movedAside.empty() && !rescued.good.empty()) {
        bool saved = Exec("BEGIN IMMEDIATE");
        for (const StoreRows::Row& row : rescued.good) saved = saved && Save(row.key, row.value);
        if (!saved || !Exec("COMMIT")) {
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            Log::Error("store: cannot carry the values that still read over to " + path.string() + ": " + saveError);
        }
    }
    rescued = {};
}

void KeyValueStore::ReadWhatTheFileHolds() {
    StoreRows rows = StoreRows::ReadFile(path);
    if (rows.good.empty()) return;
    for (const StoreRows::Row& row : rows.good) Save(row.key, row.value);
    Log::Info("store: read " + std::to_string(rows.good.size()) + " values from " + path.string() +
              ", which is left as it is");
}

void KeyValueStore::OpenInMemory() {
    selectStatement.reset();
    upsertStatement.reset();
    deleteStatement.reset();
    deleteAllStatement.reset();
    db.reset();
    persistent = false;

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database opened(raw);
    if (rc == SQLITE_OK && sqlite3_exec(opened.get(), CreateSchemaSql().c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) {
        db = std::move(opened);
        std::string failure = Prepare();
        if (failure.empty()) {
            return;
        }
        Log::Error("store: " + failure);
    } else {
        Log::Error("store: cannot open an in-memory store: " + ErrorMessage(opened.get()));
    }
    // Without statements every write goes to the session map, which is all that is left.
    selectStatement.reset();
    upsertStatement.reset();
    deleteStatement.reset();
    deleteAllStatement.reset();
    db.reset();
}

std::string KeyValueStore::Prepare() {
    auto prepare = [this](const char* sql, Statement& into) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        into.reset(raw);
        return rc == SQLITE_OK;
    };
    bool prepared = prepare("SELECT kind, value FROM kv WHERE key = ?1", selectStatement) &&
                    prepare("INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3)"
                            " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                            upsertStatement) &&
                    prepare("DELETE FROM kv WHERE key = ?1", deleteStatement) &&
                    prepare("DELETE FROM kv", deleteAllStatement);
    if (!prepared) {
        return "cannot prepare the queries of " + path.string() + ": " + ErrorMessage(db.get());
    }
    return {};
}

KeyValueStore::Value KeyValueStore::Read(std::string_view key) const {
    Value value = ReadFile(key);
    for (const StoreChange& change : pending.changes()) {
        if (change.Touches(key)) value = change.AppliedTo(value);
    }
    return value;
}

KeyValueStore::Value KeyValueStore::ReadFile(std::string_view key) const {
    if (!selectStatement) {
        return {};
    }
    sqlite3_stmt* statement = selectStatement.get();
    BindText(statement, 1, key);
    Value result;
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        bool ofItsKind = false;
        result = StoreRows::Decode(statement, 0, ofItsKind);
        if (!ofItsKind) {
            // Opening sets such values aside, so only a write by another program since then gets here.
            Log::Warning(Concat({"store: '", key, "' in ", path.string(), " holds a value that is not its kind; reading the default"}));
        }
    } else if (rc != SQLITE_DONE) {
        Log::Error("store: cannot read '" + std::string(key) + "' from " + path.string() + ": " +
                   ErrorMessage(db.get()));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return result;
}

std::pair<KeyValueStore::Value, KeyValueStore::Value> KeyValueStore::Apply(StoreChange change) {
    ++changes;
    const std::string key = change.key;
    const bool wasPending = !pending.empty();
    const Value before = Read(key);
    pending.Add(std::move(change));
    if (Flush()) {
        if (wasPending) Log::Info("store: the changes kept back this session are saved in " + path.string() + " now");
        return {flushedBefore, flushedAfter};
    }
    const Value after = Read(key);
    if (!db) return {before, after};
    const std::string what = key.empty() ? std::string("the deletion of every key") : "'" + key + "'";
    if (persistent && pending.Save()) {
        pendingOnDisk = true;
        Log::Error("store: cannot save " + what + " to " + path.string() + ": " + saveError + "; kept in " +
                   pending.file().string() + " until it can be");
    } else if (persistent) {
        Log::Error("store: cannot save " + what + " to " + path.string() + ": " + saveError + "; keeping it for this session only");
    }
    return {before, after};
}

bool KeyValueStore::Flush() {
    if (pending.empty()) return true;
    if (!db) return false;
    if (TryFlush()) return true;
    // The write-ahead log grows by a page a commit until it is folded into the database; with the disk
    // (or the file-size limit) too tight for it, fold it now and empty it, and the commit fits again.
    const bool full = saveFull;
    if (full && sqlite3_wal_checkpoint_v2(db.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK) {
        return TryFlush();
    }
    return false;
}

bool KeyValueStore::TryFlush() {
    saveFull = false;
    if (!Exec("BEGIN IMMEDIATE")) return false;
    bool saved = true;
    for (const StoreChange& change : pending.changes()) {
        if (change.kind == StoreChange::Kind::DeleteAll) {
            saved = deleteAllStatement && Run(deleteAllStatement.get());
        } else {
            flushedBefore = ReadFile(change.key);
            flushedAfter = change.AppliedTo(flushedBefore);
            saved = Save(change.key, flushedAfter);
        }
        if (!saved) break;
    }
    // The file notes the batch it took in, so a pending file left by a crash right after is not taken in twice.
    if (saved && pendingOnDisk) saved = Save(kMergedKey, pending.id());
    if (!saved || !Exec("COMMIT")) {
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    pending.Clear();
    pendingOnDisk = false;
    BrowserStorage::Save();
    return true;
}

void KeyValueStore::MergePending() {
    pending.Load();
    if (pending.empty()) return;
    pendingOnDisk = true;
    const Value merged = ReadFile(kMergedKey);
    if (const std::string* id = std::get_if<std::string>(&merged); id && *id == pending.id()) {
        Log::Info("store: the changes in " + pending.file().string() + " are in the file already");
        pending.Clear();
        pendingOnDisk = false;
        return;
    }
    const std::size_t count = pending.changes().size();
    if (Flush()) {
        Log::Info("store: took in " + std::to_string(count) + " changes an earlier session could not save");
        return;
    }
    Log::Error("store: cannot take in the changes kept in " + pending.file().string() + " yet: " + saveError +
               "; they count for this session and stay kept");
}

bool KeyValueStore::Save(std::string_view key, const Value& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        if (!deleteStatement) return false;
        BindText(deleteStatement.get(), 1, key);
        return Run(deleteStatement.get());
    }
    if (!upsertStatement) return false;
    sqlite3_stmt* statement = upsertStatement.get();
    BindText(statement, 1, key);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_text(statement, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int64(statement, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        sqlite3_bind_text(statement, 2, "float", -1, SQLITE_STATIC);
        sqlite3_bind_double(statement, 3, *real);
    } else {
        sqlite3_bind_text(statement, 2, "text", -1, SQLITE_STATIC);
        BindText(statement, 3, std::get<std::string>(value));
    }
    return Run(statement);
}

bool KeyValueStore::Run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        saveError = ErrorMessage(db.get());
        saveFull = (rc & 0xff) == SQLITE_FULL || rc == SQLITE_IOERR_WRITE;
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool KeyValueStore::Exec(const char* sql) {
    const int rc = sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    saveError = ErrorMessage(db.get());
    saveFull = (rc & 0xff) == SQLITE_FULL || rc == SQLITE_IOERR_WRITE;
    return false;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    Value value = Read(key);
    const int* number = std::get_if<int>(&value);
    return number ? *number : defaultValue;
}

void KeyValueStore::SetInt(std::string_view key, int value) { Apply(StoreChange::Set(std::string(key), value)); }

int KeyValueStore::AddInt(std::string_view key, int amount, int fallback, int low, int high) {
    const Value after = Apply(StoreChange::Add(std::string(key), amount, fallback, low, high)).second;
    const int* number = std::get_if<int>(&after);
    return number ? *number : fallback;
}

int KeyValueStore::RaiseInt(std::string_view key, int value, int fallback) {
    const Value after = Apply(StoreChange::Raise(std::string(key), value, fallback)).second;
    const int* number = std::get_if<int>(&after);
    return number ? *number : fallback;
}

bool KeyValueStore::SpendInt(std::string_view key, int price, int fallback) {
    const auto [before, after] = Apply(StoreChange::Spend(std::string(key), price, fallback));
    return before != after || price == 0;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    Value value = Read(key);
    const float* real = std::get_if<float>(&value);
    return real ? *real : defaultValue;
}

void KeyValueStore::SetFloat(std::string_view key, float value) { Apply(StoreChange::Set(std::string(key), value)); }

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    Value value = Read(key);
    if (std::string* text = std::get_if<std::string>(&value)) {
        return std::move(*text);
    }
    return std::string(defaultValue);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Apply(StoreChange::Set(std::string(key), std::string(value)));
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return !std::holds_alternative<std::monostate>(Read(key));
}

void KeyValueStore::DeleteKey(std::string_view key) { Apply(StoreChange::Set(std::string(key), std::monostate{})); }

void KeyValueStore::DeleteAll() { Apply(StoreChange::DeleteAll()); }

bool KeyValueStore::ExportTo(const std::filesystem::path& target) const {
    auto fail = [&](const std::string& why) {
        Log::Error("store: cannot export to " + target.string() + ": " + why);
        return false;
    };
    if (!db) {
        return fail("the store has no database");
    }
    std::error_code error;
    if (persistent && std::filesystem::equivalent(target, path, error)) {
        return fail("it is the store's own file");
    }
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path(), error);
        if (error) {
            return fail(error.message());
        }
    }
    // Written beside the target and renamed over it, so a failed export never leaves a half-written file.
    std::filesystem::path temporary = WithSuffix(target, ".export-tmp");
    std::filesystem::remove(temporary, error);
    auto discard = [&](const std::string& why) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return fail(why);
    };
    {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(temporary.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        Database destination(raw);
        if (rc != SQLITE_OK) {
            return discard(ErrorMessage(raw));
        }
        std::unique_ptr<sqlite3_backup, BackupFinish> backup(
            sqlite3_backup_init(destination.get(), "main", db.get(), "main"));
        if (!backup) {
            return discard(ErrorMessage(destination.get()));
        }
        rc = sqlite3_backup_step(backup.get(), -1);
        int finished = sqlite3_backup_finish(backup.release());
        if (rc != SQLITE_DONE || finished != SQLITE_OK) {
            return discard(ErrorMessage(destination.get()));
        }
    }
    // A WAL left from an older file of that name would be replayed onto the copy.
    for (std::string_view suffix : kSiblings) {
        std::filesystem::remove(WithSuffix(target, suffix), error);
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        return discard(error.message());
    }
    Log::Info("store: exported to " + target.string());
    return true;
}

}  // namespace dw
