#include "engine/render/SpriteAtlas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/platform/SdlHandles.hpp"

namespace dw {
namespace {

constexpr int kPageSize = 2048;    // pixels; every renderer we target takes this
constexpr int kSoftwarePageSize = 1024;  // pixels, under SDL's software renderer
constexpr int kMaxRaster = 4096;   // pixels; larger draws are scaled up from this
constexpr int kPadding = 1;        // pixels around each raster against filtering bleed
constexpr float kStepsPerOctave = 4;
constexpr int kExactSizesPerSprite = 2;
constexpr int kMostShrunk = 4;  // times larger than drawn a raster may be and still be drawn shrunk
// A sprite outgrowing its rasters is mostly an effect popping up or a growing blast: its next raster is made an
// octave ahead, so the growth to come is drawn shrunk from it rather than rasterised step by step mid-play.
constexpr float kGrowAhead = 2;

// Copies a raster's outermost pixels into its padding, so that filtering at
// its edge blends with the edge itself and not with transparent black: a
// sprite that is opaque to its edge (a tile of the seabed) shows no dark seam.
void Extrude(SDL_Surface& s) {
    if (SDL_MUSTLOCK(&s)) SDL_LockSurface(&s);
    auto row = [&](int y) { return static_cast<Uint32*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * (s.pitch / 4); };
    for (int y = kPadding; y < s.h - kPadding; ++y) {
        Uint32* line = row(y);
        std::fill_n(line, kPadding, line[kPadding]);
        std::fill_n(line + s.w - kPadding, kPadding, line[s.w - 1 - kPadding]);
    }
    for (int i = 0; i < kPadding; ++i) {
        std::copy_n(row(kPadding), s.w, row(i));
        std::copy_n(row(s.h - 1 - kPadding), s.w, row(s.h - 1 - i));
    }
    if (SDL_MUSTLOCK(&s)) SDL_UnlockSurface(&s);
}

// A picture scaled to a raster of whole pixels seldom fills its last column
// or row exactly (SVG art keeps its shape and fits the tighter side), so
// art that is opaque to its edge gets a see-through edge, and tiles or a
// scrolled picture show a line where they meet. Such a cut line is equally
// see-through wherever the pixel inside it is opaque; a curve that only
// touches the edge (a disc, a glow ring) gives every shade and keeps it.
// On a cut line, an edge pixel that is less opaque than the opaque pixel
// inside it takes that pixel's colour.
void FillCutLine(Uint32* edge, const Uint32* inside, int count, std::ptrdiff_t stride) {
    constexpr Uint32 kAlpha = 0xff000000u;  // ARGB8888
    constexpr int kSameShade = 12;           // alpha steps apart that still count as one cut
    auto alpha = [](Uint32 p) { return static_cast<int>(p >> 24); };
    std::vector<int> shades;
    for (int i = 0; i < count; ++i) {
        Uint32 e = edge[i * stride], in = inside[i * stride];
        if ((in & kAlpha) == kAlpha && (e & kAlpha) != kAlpha) shades.push_back(alpha(e));
    }
    if (shades.empty()) return;
    std::nth_element(shades.begin(), shades.begin() + static_cast<std::ptrdiff_t>(shades.size() / 2), shades.end());
    const int median = shades[shades.size() / 2];
    auto near = [&](int a) { return std::abs(a - median) <= kSameShade; };
    if (4 * std::count_if(shades.begin(), shades.end(), near) < 3 * static_cast<std::ptrdiff_t>(shades.size())) return;
    for (int i = 0; i < count; ++i) {
        Uint32& e = edge[i * stride];
        Uint32 in = inside[i * stride];
        if ((in & kAlpha) == kAlpha && (e & kAlpha) != kAlpha && near(alpha(e))) e = in;
    }
}

void FillScaledEdges(SDL_Surface& s) {
    if (s.w < 2 * kPadding + 2 || s.h < 2 * kPadding + 2) return;
    if (SDL_MUSTLOCK(&s)) SDL_LockSurface(&s);
    const std::ptrdiff_t pitch = s.pitch / 4;
    Uint32* pixels = static_cast<Uint32*>(s.pixels);
    auto at = [&](int x, int y) { return pixels + y * pitch + x; };
    const int first = kPadding, lastX = s.w - 1 - kPadding, lastY = s.h - 1 - kPadding;
    const int rows = lastY - first + 1, columns = lastX - first + 1;
    FillCutLine(at(first, first), at(first + 1, first), rows, pitch);
    FillCutLine(at(lastX, first), at(lastX - 1, first), rows, pitch);
    FillCutLine(at(first, first), at(first, first + 1), columns, 1);
    FillCutLine(at(first, lastY), at(first, lastY - 1), columns, 1);
    if (SDL_MUSTLOCK(&s)) SDL_UnlockSurface(&s);
}

sdl::Surface Rasterise(const SpriteAsset& asset, int width, int height) {
    sdl::RWops rw(SDL_RWFromConstMem(asset.bytes.data(), static_cast<int>(asset.bytes.size())));
    sdl::Surface raw(asset.vector ? IMG_LoadSizedSVG_RW(rw.get(), width, height) : IMG_Load_RW(rw.get(), 0));
    if (!raw) return nullptr;
    sdl::Surface argb(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return nullptr;
    sdl::Surface padded(
        SDL_CreateRGBSurfaceWithFormat(0, argb->w + 2 * kPadding, argb->h + 2 * kPadding, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!padded) return nullptr;
    SDL_SetSurfaceBlendMode(argb.get(), SDL_BLENDMODE_NONE);
    SDL_Rect at{kPadding, kPadding, argb->w, argb->h};
    SDL_BlitSurface(argb.get(), nullptr, padded.get(), &at);
    if (asset.vector) FillScaledEdges(*padded);
    Extrude(*padded);
    return padded;
}

// The raster ready to pack: from the disk cache when it holds this one, else rasterised and kept there.
sdl::Surface CachedRaster(RasterCache* cache, std::uint64_t hash, const SpriteAsset& asset, int width, int height) {
    if (!cache || !asset.vector) return Rasterise(asset, width, height);
    sdl::Surface kept(cache->Load(asset.name, hash, width + 2 * kPadding, height + 2 * kPadding));
    if (kept) return kept;
    sdl::Surface made = Rasterise(asset, width, height);
    if (made) cache->Store(asset.name, hash, width + 2 * kPadding, height + 2 * kPadding, *made);
    return made;
}

}  // namespace

void SpriteAtlas::TextureDeleter::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    // SDL's software renderer keeps a texture as a surface, which SDL fills with zeros when it makes it.
    zeroedPages_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SpriteAtlas::~SpriteAtlas() = default;

float SpriteAtlas::Quantize(float scale) {
    if (!(scale > 0)) return 0;
    if (std::abs(scale - 1) < 1e-3f) return 1;
    // Rounded up so that a raster is never magnified by the step.
    float steps = std::ceil(std::log2(scale) * kStepsPerOctave - 1e-3f);
    return std::exp2(steps / kStepsPerOctave);
}

const AtlasRegion* SpriteAtlas::Find(const SpriteAsset& asset, float rasterScale) {
    if (!asset.vector) return Get(asset, asset.width, asset.height);
    const float most = static_cast<float>(kMaxRaster) / std::max(asset.width, asset.height);
    auto sizeAt = [&](float s) {
        s = std::min(s, most);
        return std::pair{std::max(1, static_cast<int>(std::lround(asset.width * s))),
                         std::max(1, static_cast<int>(std::lround(asset.height * s)))};
    };
    auto [w, h] = sizeAt(rasterScale);
    if (auto it = regions_.find(Key{&asset, w}); it != regions_.end()) return it->second.get();
    if (int& exact = exactRasters_[&asset]; exact < kExactSizesPerSprite) {
        ++exact;
        return Get(asset, w, h);
    }
    if (const AtlasRegion* larger = Larger(asset, w)) return larger;
    auto [qw, qh] = sizeAt(Quantize(rasterScale * kGrowAhead));
    return Get(asset, qw, qh);
}

const AtlasRegion* SpriteAtlas::Larger(const SpriteAsset& asset, int width) const {
    auto it = regions_.lower_bound(Key{&asset, width});
    if (it == regions_.end() || it->first.first != &asset || !it->second) return nullptr;
    return it->first.second <= kMostShrunk * width ? it->second.get() : nullptr;
}

const AtlasRegion* SpriteAtlas::Get(const SpriteAsset& asset, int width, int height) {
    Key key{&asset, width};
    auto it = regions_.find(key);
    if (it == regions_.end()) it = regions_.emplace(key, Make(asset, width, height)).first;
    return it->second.get();
}

std::unique_ptr<AtlasRegion> SpriteAtlas::Make(const SpriteAsset& asset, int width, int height) {
    if (unreadable_.count(&asset)) return nullptr;
    std::uint64_t hash = 0;
    if (cache_ && asset.vector) {
        auto known = hashes_.find(&asset);
        if (known == hashes_.end()) known = hashes_.emplace(&asset, RasterCache::HashOf(asset.bytes)).first;
        hash = known->second;
    }
    sdl::Surface pixels = CachedRaster(cache_.get(), hash, asset, width, height);
    if (!pixels) {
        unreadable_.insert(&asset);
        Log::Warning("cannot draw the sprite art/" + asset.name + " (" + SDL_GetError() + "); it is left out");
        return nullptr;
    }
    Page* page = nullptr;
    std::optional<ShelfPacker::Slot> slot;
    for (Page& p : pages_) {
        if ((slot = p.packer.Insert(pixels->w, pixels->h))) {
            page = &p;
            break;
        }
    }
    if (!page) {
        // GPU pages are large, so that sprites share textures; a software page is memory the first frame
        // touches, so a large raster there gets a page of its own size and the rest share small ones.
        const int size = zeroedPages_ ? kSoftwarePageSize : kPageSize;
        const bool own = zeroedPages_ && (pixels->w > size / 2 || pixels->h > size / 2);
        page = own ? NewPage(pixels->w, pixels->h) : NewPage(std::max(size, pixels->w), std::max(size, pixels->h));
        if (!page) return nullptr;
        slot = page->packer.Insert(pixels->w, pixels->h);
    }
    SDL_Rect target{slot->x, slot->y, pixels->w, pixels->h};
    SDL_UpdateTexture(page->texture.get(), &target, pixels->pixels, pixels->pitch);
    ++uploads_;
    auto region = std::make_unique<AtlasRegion>();
    region->texture = page->texture.get();
    region->x = target.x + kPadding;
    region->y = target.y + kPadding;
    region->w = pixels->w - 2 * kPadding;
    region->h = pixels->h - 2 * kPadding;
    return region;
}

SpriteAtlas::Page* SpriteAtlas::NewPage(int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        Log::Error(std::string("no texture for sprites: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // A fresh page of a GPU holds whatever the driver left there; the space between rasters must read
    // transparent. Clearing a software page again cost a drawn level's first frame 10 ms a page.
    if (!zeroedPages_) {
        std::vector<Uint32> clear(static_cast<std::size_t>(w) * h, 0);
        SDL_UpdateTexture(t, nullptr, clear.data(), w * 4);
    }
    pages_.push_back(Page{std::unique_ptr<SDL_Texture, TextureDeleter>(t), ShelfPacker(w, h)});
    return &pages_.back();
}

void SpriteAtlas::Clear() {
    regions_.clear();
    exactRasters_.clear();
    pages_.clear();
}

}  // namespace dw
