/*
 * Stores small surfaces as raster files in a temporary folder and checks when they can be read
 * back. The fixture tests work on the cache directly: a raster comes back when name, picture hash,
 * requested size and density agree, and a damaged file counts as a miss that a new store repairs.
 * The last test puts the cache behind an atlas and runs two atlases over one folder, so that what
 * lies on disk decides what the second one draws.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/render/RasterCache.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "render/TestArt.hpp"
#include "support/HeadlessPlatform.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

// Load hands over a surface that the caller must free, so the tests wrap its result in a Surface
// even where they expect null.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// SDL_FillRect takes a ready pixel value, and ARGB8888 packs it as 0xAARRGGBB: 0xff336699 is
// opaque with red 0x33, green 0x66 and blue 0x99.
Surface Filled(int w, int h, Uint32 argb) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, argb);
    return s;
}

Uint32 PixelAt(const SDL_Surface& s, int x, int y) {
    // The pitch is in bytes and may exceed the width, so a row is pitch / 4 pixels long. This
    // holds for 32-bit surfaces only, and x and y must lie inside the surface.
    return static_cast<const Uint32*>(s.pixels)[y * (s.pitch / 4) + x];
}

class RasterCacheTest : public ::testing::Test {
protected:
    // Declared before the cache, whose initialiser needs the folder's path, and therefore
    // destroyed after it.
    test::TempFolder folder;
    RasterCache cache{folder.Path() / "art", 1};
    const std::uint64_t hash = RasterCache::HashOf(test::kWhiteSquare);
};

TEST_F(RasterCacheTest, AKeptRasterComesBackForTheSamePictureAndSize) {
    // The surface is 12 x 11 though the key says 12 x 12, which lets the checks below tell the
    // stored size from the requested one.
    cache.Store("white.svg", hash, 12, 12, *Filled(12, 11, 0xff336699));
    Surface back(cache.Load("white.svg", hash, 12, 12));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 12);
    EXPECT_EQ(back->h, 11) << "the size it was made at, not the size asked for";
    EXPECT_EQ(PixelAt(*back, 5, 5), 0xff336699u);
    EXPECT_EQ(Surface(cache.Load("white.svg", hash, 24, 24)), nullptr) << "another size is another raster";
    // A second cache object on the same folder shares no memory with the first, so a hit has to
    // come from disk.
    EXPECT_NE(Surface(RasterCache(folder.Path() / "art", 1).Load("white.svg", hash, 12, 12)), nullptr)
        << "the next run reads it";
}

TEST_F(RasterCacheTest, AChangedPictureOrAnotherDrawScaleMisses) {
    cache.Store("white.svg", hash, 12, 12, *Filled(12, 12, 0xffffffff));
    EXPECT_EQ(Surface(cache.Load("white.svg", RasterCache::HashOf(test::kRedBlueHalves), 12, 12)), nullptr);
    // Name, hash and size are those of the stored raster, which leaves the density as the only
    // cause of a miss.
    RasterCache denser(folder.Path() / "art", 1.5f);
    EXPECT_EQ(Surface(denser.Load("white.svg", hash, 12, 12)), nullptr) << "rasters of another density are thrown away";
}

struct DamageCase {
    const char* name;
    std::size_t keep;      // bytes of the good file kept; 0: all
    std::string replaced;  // bytes written over the file at `at`, when not empty
    std::streamoff at = 0;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedRasterTest : public RasterCacheTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedRasterTest, IsIgnoredAndMadeAgain) {
    const DamageCase& c = GetParam();
    cache.Store("white.svg", hash, 12, 12, *Filled(12, 12, 0xffffffff));
    // Repeats the cache's own naming, picture name and requested size; the damage below has to hit
    // the very file that Load opens.
    const std::filesystem::path file = folder.Path() / "art" / "white.svg.12x12.raster";
    ASSERT_TRUE(std::filesystem::exists(file));
    if (c.keep) std::filesystem::resize_file(file, c.keep);
    if (!c.replaced.empty()) {
        // Opening for both reading and writing keeps the old content; out alone would truncate the
        // file and lose the bytes around the patch.
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(c.at);
        out << c.replaced;
    }
    EXPECT_EQ(Surface(cache.Load("white.svg", hash, 12, 12)), nullptr);
    cache.Store("white.svg", hash, 12, 12, *Filled(12, 12, 0xffffffff));
    EXPECT_NE(Surface(cache.Load("white.svg", hash, 12, 12)), nullptr) << "a fresh raster replaces it";
}

// A keep of 0 means the whole file, so the Empty case leaves one byte. HugeSize builds its zero
// bytes with a counted string, since a literal would end at the first zero, and overwrites the
// first 24 bytes. FlippedPixel changes a single byte, at offset 100.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedRasterTest,
                         ::testing::Values(DamageCase{"CutShort", 300, ""}, DamageCase{"Empty", 1, ""},
                                           DamageCase{"NotOurs", 0, "PNG\r\nsomething else entirely"},
                                           DamageCase{"HugeSize", 0, std::string("DWRASTR2") + std::string(8, '\0') +
                                                                         std::string(8, '\xff')},
                                           DamageCase{"FlippedPixel", 0, "\x01", 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// The atlas reads a kept raster instead of rasterising: a cached raster of
// another colour (as a changed rasteriser might have made) is what it draws.
TEST(RasterCacheAtlas, TheAtlasDrawsFromTheCacheAndFillsItOnAMiss) {
    test::AssetScope art;
    art.Write("art/white.svg", test::kWhiteSquare);
    test::TempFolder folder;
    Sprite sprite = Sprite::Load("white.svg");
    ASSERT_TRUE(sprite);
    Surface target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    // Draws the sprite's region to the same coordinates it has on the atlas page and returns its
    // middle pixel, so the region must lie within the 64 x 64 target. The present makes sure
    // queued drawing has reached the surface before it is read.
    auto drawn = [&](SpriteAtlas& atlas) {
        const AtlasRegion* region = atlas.Find(*sprite.asset(), 0.3f);
        SDL_Rect src{region->x, region->y, region->w, region->h};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, region->texture, &src, &src);
        SDL_RenderPresent(renderer);
        return PixelAt(*target, region->x + region->w / 2, region->y + region->h / 2);
    };
    {
        SpriteAtlas atlas(renderer);
        atlas.UseCache(std::make_unique<RasterCache>(folder.Path(), 1));
        EXPECT_EQ(drawn(atlas) & 0xffffff, 0xffffffu);
    }
    const std::filesystem::path file = folder.Path() / "white.svg.32x32.raster";
    ASSERT_TRUE(std::filesystem::exists(file)) << "the miss kept its raster";
    // Swaps the white raster for a red one under the same name, hash and size. Rasterising the SVG
    // again would give white, so red proves a cache hit.
    RasterCache(folder.Path(), 1).Store("white.svg", RasterCache::HashOf(test::kWhiteSquare), 32, 32, *Filled(32, 32, 0xffff0000));
    {
        SpriteAtlas atlas(renderer);
        atlas.UseCache(std::make_unique<RasterCache>(folder.Path(), 1));
        EXPECT_EQ(drawn(atlas) & 0xffffff, 0xff0000u) << "drawn from the kept raster";
    }
    // Both atlases are gone by now, and the target surface is freed later, at the end of the
    // scope: textures, renderer and surface go in that order.
    SDL_DestroyRenderer(renderer);
}

}  // namespace
}  // namespace dw
