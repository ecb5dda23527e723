/*
 * Checks which raster size an atlas picks for a wanted scale, and how rectangles are packed onto a
 * page. Widths of the returned regions show which raster was chosen, and the upload counter shows
 * whether a new one was made. The atlas remembers earlier requests, so the order of the calls in
 * its test matters.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ShelfPacker.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "render/TestArt.hpp"
#include "support/HeadlessPlatform.hpp"

namespace dw {
namespace {

TEST(SpriteAtlasTest, RasterScalesComeInQuarterOctavesAndNeverBelowTheWantedSize) {
    EXPECT_EQ(SpriteAtlas::Quantize(1.0f), 1.0f);
    EXPECT_EQ(SpriteAtlas::Quantize(1.0004f), 1.0f);
    for (float wanted : {0.3f, 0.72f, 0.99f, 1.01f, 1.5f, 2.0f, 3.7f}) {
        // For 1.5 the result must lie between about 1.5 and 1.784, and the only quarter-octave
        // step there is 2^0.75, about 1.682.
        float used = SpriteAtlas::Quantize(wanted);
        EXPECT_GE(used, wanted * 0.9999f) << wanted;
        EXPECT_LT(used, wanted * std::exp2(0.25f) * 1.0001f) << wanted;
    }
    // A scale tween from 1 to 1.2 settles on two rasters, not one per frame.
    EXPECT_EQ(SpriteAtlas::Quantize(1.05f), SpriteAtlas::Quantize(1.15f));
}

// The first two requests, 72 and 50 pixels wide, take the exact places. After that 60 is served by
// 72, and 15 by 50, a shrink of 3.3. For 10 the shrink would be 5, so a raster of about 21 is made
// from twice the wanted scale; 90 exceeds 72 and gets 200.
TEST(SpriteAtlasTest, TheFirstTwoSizesOfASpriteAreExactAndLaterOnesShareLargerRasters) {
    test::AssetScope art;
    art.Write("art/white.svg", test::kWhiteSquare);  // 100 x 100
    Sprite sprite = Sprite::Load("white.svg");
    ASSERT_TRUE(sprite);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        SpriteAtlas atlas(renderer);
        const SpriteAsset& asset = *sprite.asset();
        auto widthAt = [&](float scale) { return atlas.Find(asset, scale)->w; };
        EXPECT_EQ(widthAt(0.72f), 72) << "drawn as it is: copied without scaling";
        EXPECT_EQ(widthAt(0.5f), 50);
        long uploads = atlas.uploads();
        EXPECT_EQ(widthAt(0.6f), 72) << "a third size is shrunk from a larger raster";
        EXPECT_EQ(widthAt(0.15f), 50) << "the smallest larger one, up to four times smaller";
        EXPECT_EQ(atlas.uploads(), uploads);
        EXPECT_EQ(widthAt(0.1f), std::lround(100 * SpriteAtlas::Quantize(0.2f))) << "none fits: a step an octave ahead";
        EXPECT_EQ(widthAt(0.9f), std::lround(100 * SpriteAtlas::Quantize(1.8f))) << "never magnified";
        uploads = atlas.uploads();
        EXPECT_EQ(widthAt(0.72f), 72) << "an exact size stays";
        // A sprite growing over two octaves makes a raster per octave, not one per frame or step.
        for (float s = 0.4f; s < 3.2f; s += 0.01f) atlas.Find(asset, s);
        // Up to scale 2 the 200 pixel raster serves; beyond it one more, made an octave ahead,
        // lasts to the end of the loop.
        EXPECT_LE(atlas.uploads() - uploads, 2);
    }
    // The atlas's scope has closed before its renderer goes, and the surface the renderer draws to
    // is freed last.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

TEST(ShelfPackerTest, RectanglesShareRowsUntilThePageIsFull) {
    ShelfPacker packer(100, 100);
    auto a = packer.Insert(60, 40);
    auto b = packer.Insert(40, 30);
    // The first row is full at 60 + 40 pixels, so this one opens a second row, from y 40 to 90.
    auto c = packer.Insert(50, 50);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->y, b->y) << "a shorter rectangle joins the row";
    EXPECT_EQ(b->x, 60);
    EXPECT_EQ(c->y, 40) << "no room left in the first row";
    EXPECT_FALSE(packer.Insert(60, 20)) << "only 10 pixels of height remain";
    // Fits where 60 x 20 did not: 50 pixels are free beside c, and 10 below its row.
    EXPECT_TRUE(packer.Insert(50, 10));
    EXPECT_FALSE(packer.Insert(101, 1));
}

}  // namespace
}  // namespace dw
