#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ShelfPacker.hpp"
#include "engine/render/SpriteAtlas.hpp"

namespace dw {
namespace {

TEST(SpriteAtlasTest, RasterScalesComeInQuarterOctavesAndNeverBelowTheWantedSize) {
    EXPECT_EQ(SpriteAtlas::Quantize(1.0f), 1.0f);
    EXPECT_EQ(SpriteAtlas::Quantize(1.0004f), 1.0f);
    for (float wanted : {0.3f, 0.72f, 0.99f, 1.01f, 1.5f, 2.0f, 3.7f}) {
        float used = SpriteAtlas::Quantize(wanted);
        EXPECT_GE(used, wanted * 0.9999f) << wanted;
        EXPECT_LT(used, wanted * std::exp2(0.25f) * 1.0001f) << wanted;
    }
    // A scale tween from 1 to 1.2 settles on two rasters, not one per frame.
    EXPECT_EQ(SpriteAtlas::Quantize(1.05f), SpriteAtlas::Quantize(1.15f));
}

TEST(ShelfPackerTest, RectanglesShareRowsUntilThePageIsFull) {
    ShelfPacker packer(100, 100);
    auto a = packer.Insert(60, 40);
    auto b = packer.Insert(40, 30);
    auto c = packer.Insert(50, 50);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->y, b->y) << "a shorter rectangle joins the row";
    EXPECT_EQ(b->x, 60);
    EXPECT_EQ(c->y, 40) << "no room left in the first row";
    EXPECT_FALSE(packer.Insert(60, 20)) << "only 10 pixels of height remain";
    EXPECT_TRUE(packer.Insert(50, 10));
    EXPECT_FALSE(packer.Insert(101, 1));
}

}  // namespace
}  // namespace dw
