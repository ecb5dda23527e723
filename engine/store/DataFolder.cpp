#include "engine/store/DataFolder.hpp"

#include "engine/core/Log.hpp"

#include <SDL.h>

#include <memory>
#include <string>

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

}  // namespace dw
