#include "engine/store/DataFolder.hpp"

#include "engine/core/Log.hpp"

#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace dw {
namespace {

struct SdlFree {
    void operator()(char* text) const { SDL_free(text); }
};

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

bool DataFolder::IsGameFile(const std::filesystem::path& folder, const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path where = std::filesystem::weakly_canonical(file, error);
    const std::filesystem::path own = std::filesystem::weakly_canonical(folder, error);
    if (error) return false;
    // One file a level of the best runs, raced as ghosts.
    if (where.parent_path() == own / "ghosts") return true;
    if (where.parent_path() != own) return false;
    const std::string name = where.filename().string();
    // By the start of the name, so the store's journals and a set-aside bindings file count too.
    for (std::string_view kept : {"progress.db", "input.json", "gamecontrollerdb.txt"}) {
        if (name.starts_with(kept)) return true;
    }
    return name.starts_with("deepwake") && name.ends_with(".log");
}

}  // namespace dw
