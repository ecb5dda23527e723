/*
 * Judges a name by its spelling alone, so the file need not exist.
 */
#include "engine/core/ContentName.hpp"

#include <filesystem>

namespace dw {

bool ContentName::StaysInside(std::string_view name) {
    const std::filesystem::path path(name);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    // Whole parts are compared: "a/../b" fails, "a..b" passes.
    for (const std::filesystem::path& part : path) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace dw
