#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace dw {

// Sprite rasters kept on disk between runs, so that a level's art is not
// rasterised from SVG again at every start. One file per sprite and raster
// size asked for (<name>.<w>x<h>.raster), holding the hash of the sprite's file it was
// made from: a changed picture reads as a miss and its file is made again, a
// damaged or foreign file is ignored and replaced, and a change of the draw
// scale (another screen density) throws every raster away.
//
// File layout: "DWRASTR2", then little-endian uint64 content hash,
// uint32 width, uint32 height, uint64 pixel checksum (a word-wise FNV-1a
// variant, RasterCache::Sum), then width*height ARGB8888 pixels, rows top
// to bottom.
class RasterCache {
public:
    // Keeps its files in folder (made when missing); one for drawing at this scale (output pixels per design pixel).
    RasterCache(std::filesystem::path folder, float drawScale);

    // The player's cache folder for the game: $XDG_CACHE_HOME/deepwake/art or ~/.cache/deepwake/art; empty if neither.
    static std::filesystem::path DefaultFolder();
    // FNV-1a over a picture file's bytes.
    static std::uint64_t HashOf(std::string_view bytes);

    // The raster asked for at this size, made from a picture with this hash, as an ARGB8888 surface (of the
    // size it was made at); nullptr on a miss.
    SDL_Surface* Load(std::string_view name, std::uint64_t contentHash, int width, int height) const;
    // Keeps the ARGB8888 raster made when this size was asked for, for the next run; a write that fails is
    // logged once and the cache goes on without it.
    void Store(std::string_view name, std::uint64_t contentHash, int width, int height, const SDL_Surface& raster);
    // Another draw scale: every raster of the old one goes.
    void SetDrawScale(float drawScale);

    const std::filesystem::path& folder() const { return folder_; }

    // The checksum of a raster's pixels, as its file keeps it.
    static std::uint64_t Sum(const SDL_Surface& raster);

private:
    // Logs a damaged (or foreign) file once read, for it is made again; nullptr.
    static SDL_Surface* Damaged(const std::filesystem::path& file);
    std::filesystem::path FileOf(std::string_view name, int width, int height) const;

    std::filesystem::path folder_;
    float drawScale_ = 0;
    bool writeFailed_ = false;
};

}  // namespace dw
