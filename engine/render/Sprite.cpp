#include "engine/render/Sprite.hpp"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/core/ContentName.hpp"
#include "engine/core/FileContents.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/AssetFolder.hpp"
#include "engine/platform/SdlHandles.hpp"

namespace dw {
namespace {

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::filesystem::path PathOf(std::string_view name) { return AssetFolder::Resolve("art") / std::filesystem::path(name); }

// The number in attribute="N" (or "Npx") of the root <svg> element, or 0.
int SvgAttribute(std::string_view svg, std::string_view attribute) {
    std::size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return 0;
    std::string_view tag = svg.substr(open, svg.find('>', open) - open);
    // Appended piece by piece: GCC 12 at -O3 flags "literal" + string as an overlapping copy.
    std::string key(1, ' ');
    key.append(attribute).append("=\"");
    std::size_t at = tag.find(key);
    if (at == std::string_view::npos) return 0;
    return std::atoi(std::string(tag.substr(at + key.size(), 16)).c_str());
}

// An SVG's own size from its root element, without rasterising it (loading
// a level would otherwise draw every picture once just to measure it).
bool SvgSize(const SpriteAsset& asset, int& width, int& height) {
    width = SvgAttribute(asset.bytes, "width");
    height = SvgAttribute(asset.bytes, "height");
    return width > 0 && height > 0;
}

// Whether the root element has a viewBox of some size, from which SDL_image takes the size the attributes do not give.
bool HasViewBox(std::string_view svg) {
    std::size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return false;
    std::string_view tag = svg.substr(open, svg.find('>', open) - open);
    std::size_t at = tag.find(" viewBox=\"");
    if (at == std::string_view::npos) return false;
    std::string box(tag.substr(at + 10, 64));
    for (char& c : box) c = c == ',' ? ' ' : c;
    float x = 0, y = 0, width = 0, height = 0;
    return std::sscanf(box.c_str(), "%f %f %f %f", &x, &y, &width, &height) == 4 && width > 0 && height > 0;
}

std::shared_ptr<const SpriteAsset> Read(std::string_view name, const std::filesystem::path& path) {
    std::string problem;
    std::optional<std::string> bytes = FileContents::Read(path, problem);
    if (!bytes) {
        Log::Error("cannot read the sprite file " + path.string() + ": " + problem);
        return nullptr;
    }
    auto asset = std::make_shared<SpriteAsset>();
    asset->name = std::string(name);
    asset->bytes = std::move(*bytes);
    asset->vector = EndsWith(name, ".svg");
    if (asset->vector && SvgSize(*asset, asset->width, asset->height)) return asset;
    // SDL_image keeps (leaks) what it parsed of an SVG it finds has no size: such a file never reaches it.
    if (asset->vector && !HasViewBox(asset->bytes)) {
        Log::Error("not a picture: " + path.string() + ": an SVG needs a width and a height or a viewBox");
        return nullptr;
    }
    sdl::RWops rw(SDL_RWFromConstMem(asset->bytes.data(), static_cast<int>(asset->bytes.size())));
    sdl::Surface natural(asset->vector ? IMG_LoadSVG_RW(rw.get()) : IMG_Load_RW(rw.get(), 0));
    if (!natural) {
        Log::Error("not a picture: " + path.string() + ": " + IMG_GetError());
        return nullptr;
    }
    asset->width = natural->w;
    asset->height = natural->h;
    return asset;
}

}  // namespace

std::optional<Sprite> Sprite::FromText(std::string_view name) {
    if (name.empty()) return Sprite();
    if (!ContentName::StaysInside(name)) return std::nullopt;
    // By content folder, then name: the folder can be pointed elsewhere. A scene names its sprites
    // hundreds of times, so a known one is found without making its file's path.
    using ByName = std::map<std::string, std::shared_ptr<const SpriteAsset>, std::less<>>;
    static std::map<std::string, ByName, std::less<>> cache;
    ByName& known = cache[AssetFolder::root().native()];
    auto it = known.find(name);
    // A file that cannot be read is kept as nothing, so it is named in the log once.
    if (it == known.end()) it = known.emplace(std::string(name), Read(name, PathOf(name))).first;
    if (!it->second) return std::nullopt;
    return Sprite(it->second);
}

Sprite Sprite::Load(std::string_view name) { return FromText(name).value_or(Sprite()); }

Vector2 Sprite::size() const {
    if (!asset_) return {};
    return {asset_->width / asset_->pixelsPerUnit, asset_->height / asset_->pixelsPerUnit};
}

}  // namespace dw
