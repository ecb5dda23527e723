/*
 * Reads a kv table row by row through SQLite and sorts the rows into usable values and lines of
 * text for the rest. ReadFile finds a way to open the file and hands the connection to Read, which
 * passes each row through Decode. SetAside then writes the rejected lines to a text file.
 * Connections and statements are held by owners that release them on every way out.
 */
#include "engine/store/StoreRows.hpp"

#include <sqlite3.h>

#include <limits>
#include <map>
#include <memory>

#include "engine/core/Log.hpp"
#include "engine/core/StagedFile.hpp"

namespace dw {
namespace {

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, Closer>;

// The text is fetched before its length, because fetching may convert the value and the length
// must be that of the converted form. Taking the length from SQLite also keeps text with a zero
// byte in it whole. NULL reads as an empty string.
std::string Text(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

Database OpenToRead(const std::string& uri) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // Owned before the result is checked: SQLite usually hands back a connection even when opening
    // fails, and that one must be closed too.
    Database db(raw);
    if (rc != SQLITE_OK) return nullptr;
    // Never fold a log into a file we may only read.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return db;
}

// A file name as a URI path: the characters URIs give a meaning to are escaped.
std::string UriPath(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            // High half of the byte first, then the low: '#' is 0x23 and becomes %23.
            uri += hex[(c >> 4) & 0xf];
            uri += hex[c & 0xf];
        } else {
            uri += c;
        }
    }
    return uri;
}

}  // namespace

StoreValue StoreRows::Decode(sqlite3_stmt* statement, int kindColumn, bool& ofItsKind) {
    const std::string kind = Text(statement, kindColumn);
    const int valueColumn = kindColumn + 1;
    const int type = sqlite3_column_type(statement, valueColumn);
    ofItsKind = true;
    if (kind == "int" && type == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_column_int64(statement, valueColumn);
        // An integer outside the range of int falls through to the end and counts as not of its
        // kind, instead of being cut down to a wrong number.
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) return static_cast<int>(number);
    } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        return static_cast<float>(sqlite3_column_double(statement, valueColumn));
    } else if (kind == "float" && type == SQLITE_NULL) {
        return {};
    } else if (kind == "text" && type == SQLITE_TEXT) {
        return Text(statement, valueColumn);
    }
    ofItsKind = false;
    return {};
}

StoreRows StoreRows::Read(sqlite3* db) {
    // From both ends of the key order: a scan stops at the first damaged page, the rows past it still read
    // walking back from the last.
    std::map<std::string, StoreValue> good;
    std::map<std::string, std::string> bad;
    for (const char* order : {"ASC", "DESC"}) {
        sqlite3_stmt* raw = nullptr;
        const std::string sql = std::string("SELECT key, kind, value, quote(value) FROM kv ORDER BY key ") + order;
        // Without a kv table of these columns the statement can't be prepared, and the rows stay
        // empty.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) break;
        std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
        while (sqlite3_step(raw) == SQLITE_ROW) {
            bool ofItsKind = false;
            StoreValue value = Decode(raw, 1, ofItsKind);
            if (ofItsKind) {
                // Both scans meet the same rows in an undamaged table; emplace keeps the first of
                // each key, so none is listed twice.
                good.emplace(Text(raw, 0), std::move(value));
            } else {
                // The value goes in as quote() wrote it, an SQL literal, so text, blobs and NULL
                // can still be told apart.
                bad.emplace(Text(raw, 0), Text(raw, 0) + "\t" + Text(raw, 1) + "\t" + Text(raw, 3));
            }
        }
    }
    StoreRows rows;
    for (auto& [key, value] : good) rows.good.push_back({key, std::move(value)});
    for (auto& [key, line] : bad) rows.bad.push_back(std::move(line));
    return rows;
}

// An empty result stands for a missing file, one that can't be read either way and a table with no
// rows alike; the caller can't tell them apart from it.
StoreRows StoreRows::ReadFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return {};
    // Read-only first, which sees a write-ahead log another copy has not folded in yet; then, when another
    // program's lock or an unwritable folder stops that, the bytes as they lie.
    for (const char* how : {"?mode=ro", "?immutable=1"}) {
        // The suffix is the URI's query part, which is why UriPath escapes a '?' or '#' in the
        // path itself. An immutable open takes no locks and ignores the write-ahead log, so
        // changes still in that log are not seen.
        Database db = OpenToRead(UriPath(file) + how);
        if (!db) continue;
        sqlite3_busy_timeout(db.get(), 200);
        sqlite3_stmt* probe = nullptr;
        // Opening alone doesn't read the database yet, so a lock or a missing table shows up with
        // this first query.
        const bool readable = sqlite3_prepare_v2(db.get(), "SELECT count(*) FROM kv", -1, &probe, nullptr) == SQLITE_OK &&
                              sqlite3_step(probe) == SQLITE_ROW;
        // Also right after a failed prepare: the probe is null then, and finalizing null does
        // nothing.
        sqlite3_finalize(probe);
        if (readable) return Read(db.get());
    }
    return {};
}

// Writes the heading even when there are no bad rows. The stamp becomes part of the file name, so
// it may hold only characters allowed there.
std::filesystem::path StoreRows::SetAside(const std::filesystem::path& file, const std::string& stamp) const {
    std::filesystem::path aside = file;
    aside += ".unreadable-" + stamp + ".txt";
    std::string text = "# Values of " + file.filename().string() +
                       " that are not of their kind, set aside so the rest could be kept: key, kind, value\n";
    for (const std::string& row : bad) text += row + "\n";
    std::string error;
    if (StagedFile::WriteWhole(aside, text, error)) return aside;
    Log::Error("store: cannot set the unreadable values of " + file.string() + " aside in " + aside.string() + ": " + error);
    return {};
}

}  // namespace dw
