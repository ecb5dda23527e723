#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/StoreValue.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace dw {

// The rows of a store's kv table read one by one, for a file the store cannot use as it is (damaged in
// places, read-only, locked by another program): every row whose value is of its kind is kept, the
// others are written out as text beside the file for the player's recovery, so one bad value never costs
// the rest of the progress.
class StoreRows {
public:
    struct Row {
        std::string key;
        StoreValue value;
    };
    std::vector<Row> good;
    std::vector<std::string> bad;  // "key<TAB>kind<TAB>value as SQL", in key order

    // The value of a row whose kind is in column kindColumn and value in the next; monostate when the value
    // is not of its kind (a NaN float, kept as NULL, reads as missing and is no fault).
    static StoreValue Decode(sqlite3_stmt* statement, int kindColumn, bool& ofItsKind);
    // Every row of db's kv table that can be read, up to the first page that cannot.
    static StoreRows Read(sqlite3* db);
    // Opens file only to read (past another program's locks and a folder it cannot write to) and reads it.
    static StoreRows ReadFile(const std::filesystem::path& file);
    // Writes the bad rows to <file>.unreadable-<time>.txt; its path, or empty when that failed (logged).
    std::filesystem::path SetAside(const std::filesystem::path& file, const std::string& stamp) const;
};

}  // namespace dw
