#include "engine/store/BrowserStorage.hpp"

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace dw {

void BrowserStorage::Save() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.saveDataFolder) Module.saveDataFolder();
    });
#endif
}

std::string BrowserStorage::Problem() {
#ifdef __EMSCRIPTEN__
    // The page sets it before the program starts, from its attempt to load the folder.
    const char* problem = std::getenv("DEEPWAKE_STORAGE_PROBLEM");
    if (problem) return problem;
#endif
    return {};
}

}  // namespace dw
