/*
 * Turns a font name into a file path, looking in the content folder before the system one.
 * FromText fails on an unknown name, while an empty name gives a Font without a path, which path()
 * answers with the default font's file.
 */
#include "engine/render/Font.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/AssetFolder.hpp"

namespace dw {
namespace {

const std::filesystem::path kSystemFonts = "/usr/share/fonts/truetype/dejavu";
constexpr std::string_view kDefaultFont = "DejaVuSans.ttf";

std::optional<std::filesystem::path> Locate(std::string_view name) {
    for (const std::filesystem::path& candidate :
         {AssetFolder::Resolve("fonts") / std::filesystem::path(name), kSystemFonts / std::filesystem::path(name)}) {
        // With the error code, a failed lookup counts as not found instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Font> Font::FromText(std::string_view name) {
    if (name.empty()) return Font();
    std::optional<std::filesystem::path> found = Locate(name);
    if (!found) {
        Log::Error("no font file named " + std::string(name));
        return std::nullopt;
    }
    Font f;
    f.name_ = std::string(name);
    f.path_ = *found;
    return f;
}

const std::filesystem::path& Font::path() const {
    // Looked up once, on the first call, and kept for the run.
    static const std::filesystem::path fallback = Locate(kDefaultFont).value_or(kSystemFonts / kDefaultFont);
    return path_.empty() ? fallback : path_;
}

}  // namespace dw
