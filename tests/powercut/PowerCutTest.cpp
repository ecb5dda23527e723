#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "session/GlobalValue.hpp"
#include "support/TempFolder.hpp"
#include "tools/bot/Bot.hpp"
#include "tools/bot/MenuPilot.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dw {
namespace {

namespace fs = std::filesystem;

// The bytes of the store's files (the database and its journals; the shared-memory index is rebuilt after a
// power cut) by name; a missing name is a file that is not there.
using Files = std::map<std::string, std::string>;

std::optional<std::string> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A shim over the system's own file layer that plays a power cut at every sync: it keeps what each file
// held at its last sync (what the disk is sure to have) and notes those bytes before each sync as the disk
// a cut at that moment would leave; and it notes the whole files each time a write transaction ends (its
// lock let go), what the store has committed.
class PowerCutRecorder {
public:
    struct Cut {
        Files disk;        // what survives a cut just before this sync
        int commitsBefore;  // how many commits had ended by then
    };

    explicit PowerCutRecorder(fs::path folder) : folder_(std::move(folder)) {
        instance = this;
        real_ = sqlite3_vfs_find("unix");
        vfs_ = *real_;
        vfs_.zName = "powercut";
        vfs_.szOsFile = static_cast<int>(sizeof(ShimFile)) + real_->szOsFile;
        vfs_.xOpen = &Open;
        vfs_.xDelete = &Delete;
        sqlite3_vfs_register(&vfs_, 1);
        methods_.iVersion = 3;
        methods_.xClose = &Close;
        methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); };
        methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xWrite(Real(f), b, n, o);
        };
        methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); };
        methods_.xSync = &Sync;
        methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); };
        methods_.xLock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); };
        methods_.xUnlock = &Unlock;
        methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); };
        methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); };
        methods_.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        methods_.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
        methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
        };
        methods_.xShmLock = &ShmLock;
        methods_.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        methods_.xShmUnmap = [](sqlite3_file* f, int drop) { return Real(f)->pMethods->xShmUnmap(Real(f), drop); };
        methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), o, n, out); };
        methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); };
    }
    ~PowerCutRecorder() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
        instance = nullptr;
    }
    PowerCutRecorder(const PowerCutRecorder&) = delete;
    PowerCutRecorder& operator=(const PowerCutRecorder&) = delete;

    const std::vector<Cut>& cuts() const { return cuts_; }
    // The files as each commit left them, in order; [0] is before the first.
    const std::vector<Files>& commits() const { return commits_; }

private:
    struct ShimFile {
        sqlite3_file base;
        std::string* name;  // the file's name when it is one the disk model follows, else null
    };
    static inline PowerCutRecorder* instance = nullptr;

    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<ShimFile*>(file) + 1); }

    // The database and its log in the folder under test; the shared-memory index and temporary files are not.
    bool Followed(const char* name) const {
        if (!name) return false;
        const fs::path path(name);
        const std::string file = path.filename().string();
        return path.parent_path() == folder_ && (file == "progress.db" || file == "progress.db-wal" || file == "progress.db-journal");
    }

    Files Whole() const {
        Files files;
        for (const char* name : {"progress.db", "progress.db-wal", "progress.db-journal"}) {
            if (std::optional<std::string> bytes = ReadBytes(folder_ / name)) files[name] = *bytes;
        }
        return files;
    }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* shim = reinterpret_cast<ShimFile*>(file);
        shim->base.pMethods = nullptr;
        shim->name = nullptr;
        const int rc = instance->real_->xOpen(instance->real_, name, Real(file), flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        shim->base.pMethods = &instance->methods_;
        if (instance->Followed(name)) shim->name = new std::string(fs::path(name).filename().string());
        return SQLITE_OK;
    }

    // A write transaction has ended: in WAL mode when the log's write lock goes, before that (the file's
    // first setting up) when the database's own lock drops.
    void Committed() { commits_.push_back(Whole()); }

    static int Unlock(sqlite3_file* file, int level) {
        auto* shim = reinterpret_cast<ShimFile*>(file);
        int held = SQLITE_LOCK_NONE;
        Real(file)->pMethods->xCheckReservedLock(Real(file), &held);
        const int rc = Real(file)->pMethods->xUnlock(Real(file), level);
        if (shim->name && *shim->name == "progress.db" && held && rc == SQLITE_OK) instance->Committed();
        return rc;
    }

    static int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
        const int rc = Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
        constexpr int kWriteLock = 0;
        if (offset == kWriteLock && (flags & SQLITE_SHM_UNLOCK) && (flags & SQLITE_SHM_EXCLUSIVE) && rc == SQLITE_OK) {
            instance->Committed();
        }
        return rc;
    }

    static int Close(sqlite3_file* file) {
        auto* shim = reinterpret_cast<ShimFile*>(file);
        delete shim->name;
        shim->name = nullptr;
        return Real(file)->pMethods->xClose(Real(file));
    }

    static int Sync(sqlite3_file* file, int flags) {
        auto* shim = reinterpret_cast<ShimFile*>(file);
        PowerCutRecorder& self = *instance;
        if (shim->name) self.cuts_.push_back({self.disk_, static_cast<int>(self.commits_.size()) - 1});
        const int rc = Real(file)->pMethods->xSync(Real(file), flags);
        if (shim->name && rc == SQLITE_OK) {
            const Files whole = self.Whole();
            if (auto found = whole.find(*shim->name); found != whole.end()) self.disk_[*shim->name] = found->second;
        }
        return rc;
    }

    // A deleted file is gone at once: SQLite syncs the folder when that matters, and its log is only ever
    // deleted once its content is in the database.
    static int Delete(sqlite3_vfs*, const char* name, int syncFolder) {
        if (instance->Followed(name)) instance->disk_.erase(fs::path(name).filename().string());
        return instance->real_->xDelete(instance->real_, name, syncFolder);
    }

    fs::path folder_;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    Files disk_;
    std::vector<Cut> cuts_;
    std::vector<Files> commits_{Files{}};
};

void Place(const Files& files, const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : files) std::ofstream(folder / name, std::ios::binary) << bytes;
}

// Every row of the store in folder as text ("key kind value"), read through the system's own file layer.
std::vector<std::string> Rows(const fs::path& folder) {
    std::vector<std::string> rows;
    if (!fs::exists(folder / "progress.db")) return rows;
    sqlite3* raw = nullptr;
    sqlite3_open_v2((folder / "progress.db").c_str(), &raw, SQLITE_OPEN_READWRITE, "unix");
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(raw, "SELECT key || ' ' || kind || ' ' || quote(value) FROM kv ORDER BY key", -1, &statement,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    return rows;
}

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, "unix");
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    sqlite3_stmt* statement = nullptr;
    std::string result = "cannot run";
    if (sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return result;
}

// The bot walks the menus and plays from a new player's first start, in this process, on folder.
void BotSession(const fs::path& folder, int plays) {
    AppOptions options;
    options.headless = true;
    options.contentDir = DEEPWAKE_CONTENT_DIR;
    options.dataDir = folder;
    options.seed = 5;
    options.plays = plays;
    App app(options);
    app.world().AddSystem<Bot>(app.world(), app.input(), BotSkill{});
    app.world().AddSystem<MenuPilot>(app.world(), app.input(), plays);
    ASSERT_EQ(app.Run(), 0);
    GlobalValue::levelPlaying = 1;
}

// Losing every write not yet synced, at each sync the store makes over a new player's first bot plays and a
// second start after them: the store opens as a sound file each time and holds all it had committed.
TEST(PowerCut, AtEverySyncTheStoreOpensSoundWithEverythingCommittedBeforeIt) {
    Log::SetQuiet(true);
    test::TempFolder folder;
    const fs::path data = folder / "data";
    std::vector<PowerCutRecorder::Cut> cuts;
    std::vector<std::vector<std::string>> commits;
    {
        PowerCutRecorder recorder(data);
        BotSession(data, 3);
        BotSession(data, 2);
        cuts = recorder.cuts();
        for (const Files& files : recorder.commits()) {
            Place(files, folder / "committed");
            commits.push_back(Rows(folder / "committed"));
        }
    }
    ASSERT_GT(cuts.size(), 10u) << "the plays should sync the store many times";
    const fs::path image = folder / "image";
    int checked = 0;
    for (const PowerCutRecorder::Cut& cut : cuts) {
        SCOPED_TRACE("cut " + std::to_string(checked));
        Place(cut.disk, image);
        const bool hadFile = cut.disk.contains("progress.db");
        {
            KeyValueStore store(image);
            EXPECT_TRUE(store.IsPersistent()) << store.Problem();
            EXPECT_TRUE(store.MovedAsidePath().empty()) << "the store after a cut was taken for a damaged one";
        }
        if (hadFile) {
            EXPECT_EQ(IntegrityCheck(image / "progress.db"), "ok");
        }
        // Every commit that had ended is there; the one under way may have reached the disk whole already.
        const std::vector<std::string> survived = Rows(image);
        const std::size_t last = static_cast<std::size_t>(cut.commitsBefore);
        const bool next = last + 1 < commits.size() && survived == commits[last + 1];
        EXPECT_TRUE(survived == commits[last] || next) << "a cut lost a commit, or kept half of one";
        ++checked;
    }
    std::printf("POWERCUT cuts=%d commits=%zu\n", checked, commits.size() - 1);
}

}  // namespace
}  // namespace dw
