#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/RasterCache.hpp"
#include "engine/render/ShelfPacker.hpp"
#include "engine/render/SpriteAsset.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace dw {

// Where one raster of a sprite sits: a texture page and a rectangle on it.
struct AtlasRegion {
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0, w = 0, h = 0;  // pixels on the page
};

// Sprites rasterised once at the size they are drawn at and packed into
// shared texture pages, so a frame that draws nothing new uploads nothing.
// The first two sizes a sprite is drawn at get rasters of exactly that
// size, so drawing it is a plain copy (a scaled copy costs the software
// renderer about twice as much). A further size is drawn shrunk from the
// smallest larger raster the sprite has (up to four times larger); past
// them it gets a raster an octave larger, in quarter-octave steps: an
// object that pops, pulses or grows in play makes a raster or two, not one
// per step of its growth.
class SpriteAtlas {
public:
    explicit SpriteAtlas(SDL_Renderer* renderer);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // The raster of this sprite for drawing at rasterScale output pixels per
    // natural pixel (SVG only; PNG is always its own size); nullptr when it
    // cannot be made (logged once).
    const AtlasRegion* Find(const SpriteAsset& asset, float rasterScale);

    // The raster scale used for a wanted one past the exact rasters.
    static float Quantize(float scale);

    // Texture uploads since the atlas was made.
    long uploads() const { return uploads_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Forgets every raster (the output's pixel density changed).
    void Clear();
    // Keeps SVG rasters on disk too and reads them back there first (the player's cache; none by default).
    void UseCache(std::unique_ptr<RasterCache> cache) { cache_ = std::move(cache); }
    RasterCache* cache() const { return cache_.get(); }

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const;
    };
    struct Page {
        std::unique_ptr<SDL_Texture, TextureDeleter> texture;
        ShelfPacker packer;
    };
    using Key = std::pair<const SpriteAsset*, int>;  // the asset and its raster width

    const AtlasRegion* Get(const SpriteAsset& asset, int width, int height);
    // The smallest raster of this sprite at least this wide and at most kMostShrunk times; nullptr if none.
    const AtlasRegion* Larger(const SpriteAsset& asset, int width) const;
    std::unique_ptr<AtlasRegion> Make(const SpriteAsset& asset, int width, int height);
    Page* NewPage(int w, int h);

    SDL_Renderer* renderer_;
    bool zeroedPages_ = false;  // new textures come cleared (SDL's software renderer)
    std::vector<Page> pages_;
    std::map<Key, std::unique_ptr<AtlasRegion>> regions_;
    std::set<const SpriteAsset*> unreadable_;  // pictures that failed to rasterise: named once, never tried again
    std::map<const SpriteAsset*, int> exactRasters_;  // how many sizes of each sprite were made exactly
    long uploads_ = 0;
    std::unique_ptr<RasterCache> cache_;
    std::map<const SpriteAsset*, std::uint64_t> hashes_;  // each picture file's hash, for the cache
};

}  // namespace dw
