/*
 * Keeps the store changes that could not reach the database, in order, both in memory and in a
 * small text file that outlives the session. Load fills the list from that file, Add appends in
 * memory only, Save rewrites the file from the whole list, and Clear drops both. A change
 * therefore outlives the session only once Save has succeeded after its Add. Encode and Decode are
 * the two ends of the file format and must change together.
 */
#include "engine/store/PendingChanges.hpp"

#include <nlohmann/json.hpp>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <random>
#include <system_error>

#include "engine/core/FileContents.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/StagedFile.hpp"

namespace dw {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kCheckPrefix = "check ";

std::string Checksum(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (char c : text) {
        // Without the cast, bytes above 127 would be sign-extended where char is signed, and the
        // same text would get another checksum there.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, hash);
    return hex;
}

std::string NewId() {
    std::random_device entropy;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%08x%08x", entropy(), entropy());
    return hex;
}

// An empty value and a NaN or infinite float both become an empty object, which JsonValue reads
// back as an empty value. JSON has no NaN: it would be written as null, and reading null as a
// float throws, which would make Decode refuse the whole list.
Json ValueJson(const StoreValue& value) {
    if (const int* number = std::get_if<int>(&value)) return {{"int", *number}};
    if (const float* real = std::get_if<float>(&value)) return std::isfinite(*real) ? Json{{"float", *real}} : Json::object();
    if (const std::string* text = std::get_if<std::string>(&value)) return {{"text", *text}};
    return Json::object();
}

StoreValue JsonValue(const Json& json) {
    if (json.contains("int")) return json.at("int").get<int>();
    if (json.contains("float")) return json.at("float").get<float>();
    if (json.contains("text")) return json.at("text").get<std::string>();
    return {};
}

// These words are part of the file format and must match those in FromJson, which throws on an
// unknown one.
const char* KindName(StoreChange::Kind kind) {
    switch (kind) {
        case StoreChange::Kind::Set: return "set";
        case StoreChange::Kind::DeleteAll: return "deleteAll";
        case StoreChange::Kind::Add: return "add";
        case StoreChange::Kind::Raise: return "raise";
        case StoreChange::Kind::Spend: return "spend";
    }
    return "";
}

// at() throws on a missing field, and Decode turns that into a refusal of the list. Only the key
// may be missing, because Encode leaves it out for a delete-all.
StoreChange FromJson(const Json& json) {
    const std::string kind = json.at("op").get<std::string>();
    const std::string key = json.value("key", std::string());
    if (kind == "set") return StoreChange::Set(key, JsonValue(json.at("value")));
    if (kind == "deleteAll") return StoreChange::DeleteAll();
    if (kind == "add")
        return StoreChange::Add(key, json.at("amount").get<int>(), json.at("fallback").get<int>(), json.at("low").get<int>(),
                                json.at("high").get<int>());
    if (kind == "raise") return StoreChange::Raise(key, json.at("amount").get<int>(), json.at("fallback").get<int>());
    if (kind == "spend") return StoreChange::Spend(key, json.at("amount").get<int>(), json.at("fallback").get<int>());
    throw std::invalid_argument("unknown change " + kind);
}

}  // namespace

PendingChanges::PendingChanges(std::filesystem::path file) : file_(std::move(file)) {}

std::string PendingChanges::Encode(const std::string& id, const std::vector<StoreChange>& changes) {
    Json list = Json::array();
    for (const StoreChange& change : changes) {
        Json entry{{"op", KindName(change.kind)}};
        if (change.kind != StoreChange::Kind::DeleteAll) entry["key"] = change.key;
        if (change.kind == StoreChange::Kind::Set) entry["value"] = ValueJson(change.value);
        if (change.kind != StoreChange::Kind::Set && change.kind != StoreChange::Kind::DeleteAll) {
            entry["amount"] = change.amount;
            entry["fallback"] = change.fallback;
        }
        if (change.kind == StoreChange::Kind::Add) {
            entry["low"] = change.low;
            entry["high"] = change.high;
        }
        list.push_back(std::move(entry));
    }
    // dump() without an indent stays on one line and escapes line breaks inside keys and texts, so
    // the first newline in the file is the end of the body. Decode splits there.
    const std::string body = Json{{"version", 1}, {"id", id}, {"changes", std::move(list)}}.dump();
    return body + "\n" + std::string(kCheckPrefix) + Checksum(body) + "\n";
}

bool PendingChanges::Decode(const std::string& text, std::string& id, std::vector<StoreChange>& changes) {
    const std::size_t end = text.find('\n');
    if (end == std::string::npos) return false;
    const std::string body = text.substr(0, end);
    // The rest must match to the last byte, final newline included, so a file cut short by one
    // character is refused.
    if (text.substr(end + 1) != std::string(kCheckPrefix) + Checksum(body) + "\n") return false;
    try {
        const Json root = Json::parse(body);
        if (root.at("version").get<int>() != 1) return false;
        // Entries gather here first, so one that throws halfway leaves the caller's list as it
        // was.
        std::vector<StoreChange> read;
        for (const Json& entry : root.at("changes")) read.push_back(FromJson(entry));
        id = root.at("id").get<std::string>();
        changes = std::move(read);
        return !id.empty();
    } catch (const std::exception&) {
        return false;
    }
}

void PendingChanges::Load() {
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) return;
    std::string problem;
    const std::optional<std::string> text = FileContents::Read(file_, problem);
    if (!text) {
        Log::Error("store: cannot read the unsaved changes in " + file_.string() + ": " + problem);
        return;
    }
    if (Decode(*text, id_, changes_)) {
        Log::Info("store: " + std::to_string(changes_.size()) + " changes an earlier session could not save are in " +
                  file_.string());
        return;
    }
    std::filesystem::path aside = file_;
    // Once moved, the file is not read again at the next start, nor overwritten by a later Save.
    aside += ".broken";
    std::filesystem::rename(file_, aside, error);
    Log::Error("store: " + file_.string() + " is not a whole list of unsaved changes (its check fails); kept as " +
               aside.string() + " and left out");
}

void PendingChanges::Add(StoreChange change) {
    // The id stays the same while the batch grows, and a loaded batch keeps the one from its file;
    // after Clear the next Add draws a new one.
    if (changes_.empty() && id_.empty()) id_ = NewId();
    // Whatever came before a delete-all is gone with it.
    if (change.kind == StoreChange::Kind::DeleteAll) changes_.clear();
    // The delete-all itself is kept, since the database still holds its rows: set a, add b,
    // delete-all, set c leaves delete-all, set c.
    changes_.push_back(std::move(change));
}

bool PendingChanges::Save() const {
    std::string error;
    if (StagedFile::WriteWhole(file_, Encode(id_, changes_), error)) return true;
    Log::Error("store: cannot keep the unsaved changes in " + file_.string() + ": " + error);
    return false;
}

// Call this only once the changes are in the database, since the list and its file are both
// dropped here.
void PendingChanges::Clear() {
    changes_.clear();
    id_.clear();
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
}

}  // namespace dw
