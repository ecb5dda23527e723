#include "engine/store/DataFolder.hpp"

#include "engine/core/Log.hpp"

#include <SDL.h>

#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace dw {
namespace {

struct SdlFree {
    void operator()(char* text) const { SDL_free(text); }
};

// A store's or log's name, in any folder: by the start of the name, so the store's journals, its pending
// changes and the files set aside count too.
bool IsGameFileName(std::string_view name) {
    return name.starts_with("progress.db") || (name.starts_with("deepwake") && name.ends_with(".log"));
}

}  // namespace

std::filesystem::path DataFolder::Default() {
    std::unique_ptr<char, SdlFree> pref(SDL_GetPrefPath("deepwake-studio", "deepwake"));
    if (pref) {
        return std::filesystem::path(pref.get());
    }
    // Somewhere writable beats no saves at all; a bad folder still ends in an in-memory store.
    std::filesystem::path fallback = std::filesystem::path("userdata");
    Log::Warning(std::string("no user data folder (") + SDL_GetError() + "); using " + fallback.string());
    return fallback;
}

std::string DataFolder::OutputProblem(const std::filesystem::path& folder, const std::filesystem::path& file) {
    if (IsGameFile(folder, file)) return " is one of the game's own files in the data folder " + folder.string();
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            std::error_code unlike;
            if (IsGameFile(folder, entry.path()) && std::filesystem::equivalent(entry.path(), file, unlike))
                return " is " + entry.path().string() + ", one of the game's own files, under another name";
        }
    }
    if (IsGameFileName(file.filename().string())) return " is named as a data folder's store or log";
    std::array<char, 16> head{};
    std::ifstream in(file, std::ios::binary);
    in.read(head.data(), head.size());
    const std::string_view bytes(head.data(), static_cast<std::size_t>(in.gcount()));
    if (bytes == std::string_view("SQLite format 3\0", 16)) return " holds a SQLite database, as a store does";
    if (bytes.size() >= 4 && (bytes.substr(0, 4) == "\x37\x7f\x06\x82" || bytes.substr(0, 4) == "\x37\x7f\x06\x83"))
        return " holds a SQLite write-ahead log, as a store's journal does";
    return {};
}

bool DataFolder::IsGameFile(const std::filesystem::path& folder, const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path where = std::filesystem::weakly_canonical(file, error);
    const std::filesystem::path own = std::filesystem::weakly_canonical(folder, error);
    if (error) return false;
    // One file a level of the best runs, raced as ghosts.
    if (where.parent_path() == own / "ghosts") return true;
    if (where.parent_path() != own) return false;
    const std::string name = where.filename().string();
    return IsGameFileName(name) || name.starts_with("input.json") || name.starts_with("gamecontrollerdb.txt");
}

}  // namespace dw
