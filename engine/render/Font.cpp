/*
 * Turns a font name into a handle with the path of a file in the fonts folder, checking that the
 * file exists. A handle without a name resolves to the body face when its path is asked for.
 */
#include "engine/render/Font.hpp"

#include "engine/core/ContentName.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/AssetFolder.hpp"

namespace dw {
namespace {

std::filesystem::path InContent(std::string_view name) {
    return AssetFolder::Resolve("fonts") / std::filesystem::path(name);
}

}  // namespace

std::optional<Font> Font::FromText(std::string_view name) {
    if (name.empty()) return Font();
    if (!ContentName::StaysInside(name)) return std::nullopt;
    std::error_code ec;
    // With the error code a failed lookup does not throw but counts as no such file.
    if (!std::filesystem::is_regular_file(InContent(name), ec)) {
        Log::Error("no font file named " + std::string(name) + " in " + AssetFolder::Resolve("fonts").string());
        return std::nullopt;
    }
    Font f;
    f.name_ = std::string(name);
    f.path_ = InContent(name);
    return f;
}

const std::filesystem::path& Font::path() const {
    if (!path_.empty()) return path_;
    // Asked for by every label every frame: found again only when the content moves.
    static std::filesystem::path root, body;
    // An empty body marks the first call.
    if (body.empty() || root != AssetFolder::root()) {
        root = AssetFolder::root();
        body = InContent(kBody);
    }
    return body;
}

}  // namespace dw
