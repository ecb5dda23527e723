#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "support/HeadlessPlatform.hpp"

namespace dw {
namespace {

// An opaque tile with a soft vertical gradient, as wide and high as asked (pixels, 100 to a unit).
std::string Tile(int width, int height) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) +
           "\"><defs><linearGradient id=\"g\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">"
           "<stop offset=\"0\" stop-color=\"#c8a060\"/><stop offset=\"1\" stop-color=\"#806030\"/></linearGradient></defs>"
           "<rect width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" fill=\"url(#g)\"/></svg>";
}

struct SeamCase {
    const char* name;
    int artWidth, artHeight;  // the tile's picture, pixels
    float viewSize;           // the camera's orthographic size: it sets the pixels per unit
    int width, height;        // window pixels: 1280 x 720 draws at 1 pixel per design pixel, 1920 x 1080 at 1.5
    bool scrolled;            // one sprite scrolling its picture instead of tiles side by side
};
void PrintTo(const SeamCase& c, std::ostream* os) { *os << c.name; }

class TileSeamTest : public ::testing::TestWithParam<SeamCase> {};

// A strip drawn at every tenth of a pixel across a pixel: no column along it
// may differ from its neighbours, as a gap, an overlap or a see-through edge
// of the picture would.
TEST_P(TileSeamTest, AStripJoinsWithoutALineAtAnySubPixelPlace) {
    const SeamCase& c = GetParam();
    test::AssetScope art;
    art.Write("art/tile.svg", Tile(c.artWidth, c.artHeight));
    test::HeadlessPlatform platform(c.width, c.height);
    GameObject* eye = platform.world.CreateObject("Camera");
    eye->tag = "MainCamera";
    Camera* camera = eye->AddComponent<Camera>();
    camera->orthographicSize = c.viewSize;
    camera->backgroundColor = {0, 0, 1, 1};
    const float tile = c.artWidth / 100.0f;  // units
    std::vector<SpriteRenderer*> strip;
    for (int i = 0; i < (c.scrolled ? 1 : 5); ++i) {
        GameObject* o = platform.world.CreateObject("Tile");
        o->transform().SetPosition({c.scrolled ? 0.0f : (i - 2) * tile, 0});
        if (c.scrolled) o->transform().SetLocalScale({5, 1, 1});
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = Sprite::Load("tile.svg");
        strip.push_back(s);
    }
    const float scale = c.width / 1280.0f;
    const float pixelsPerUnit = 360 / c.viewSize * scale;
    const int row = c.height / 2;
    // The strip's ends (the view moves by up to a pixel and a half) and the window's edge bound the look.
    const int reach = static_cast<int>(std::min(2.5f * tile * pixelsPerUnit - 4, c.width / 2.0f - 1));
    for (int step = 0; step < 10; ++step) {
        camera->transform().SetPosition({0.013f + step * 0.1f / pixelsPerUnit, 0, -10});
        if (c.scrolled) strip[0]->textureOffset = {0.37f + step * 0.031f, 0};
        const Screenshot& shot = platform.Draw();
        Pixel expected = shot.At(c.width / 2, row);
        for (int x = c.width / 2 - reach; x <= c.width / 2 + reach; ++x) {
            Pixel p = shot.At(x, row);
            ASSERT_TRUE(std::abs(p.r - expected.r) <= 2 && std::abs(p.g - expected.g) <= 2 && std::abs(p.b - expected.b) <= 2)
                << "a line at x " << x << " with the view moved by " << step << " tenths of a pixel: " << int(p.r) << ","
                << int(p.g) << "," << int(p.b) << " against " << int(expected.r) << "," << int(expected.g) << ","
                << int(expected.b);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Strips, TileSeamTest,
    ::testing::Values(SeamCase{"TilesOfNoWholePixelWidth", 200, 50, 3.7f, 1280, 720, false},
                      SeamCase{"TilesAtOneAndAHalf", 200, 50, 3.7f, 1920, 1080, false},
                      // Drawn at 70.7 pixels a unit, the picture is rasterised at 0.707 of its size, to 1273 x
                      // 721 pixels, and the art, scaled to fit the height, covers only part of the last column.
                      SeamCase{"TilesRasterisedAtAFraction", 1800, 1020, 5.092f, 1280, 720, false},
                      SeamCase{"ScrolledAtOnePixel", 200, 50, 3.7f, 1280, 720, true},
                      SeamCase{"ScrolledAtOneAndAHalf", 200, 50, 3.7f, 1920, 1080, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A white disc on a transparent square, touching its edges when margin is 0.
std::string Disc(int margin) {
    const int size = 100 + 2 * margin;
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(size) + "\" height=\"" +
           std::to_string(size) + "\"><circle cx=\"" + std::to_string(size / 2) + "\" cy=\"" + std::to_string(size / 2) +
           "\" r=\"50\" fill=\"#ffffff\"/></svg>";
}

// Filling a raster's cut edge is for art that is opaque to its edge: a round
// shape that only touches its box (the glow ring of a lit button) must keep
// its soft curve there, drawn as the same shape with room around it is.
TEST(RasterEdges, ARoundShapeTouchingItsBoxKeepsItsCurve) {
    test::AssetScope art;
    art.Write("art/touching.svg", Disc(0));
    art.Write("art/roomy.svg", Disc(2));
    auto draw = [](const char* sprite) {
        test::HeadlessPlatform platform;
        GameObject* eye = platform.world.CreateObject("Camera");
        eye->tag = "MainCamera";
        Camera* camera = eye->AddComponent<Camera>();
        camera->orthographicSize = 3.6f;  // 100 pixels a unit: both pictures drawn as they are
        camera->backgroundColor = {0, 0, 0, 1};
        camera->transform().SetPosition({0, 0, -10});
        auto* s = platform.world.CreateObject("Disc")->AddComponent<SpriteRenderer>();
        s->sprite = Sprite::Load(sprite);
        return platform.Draw();
    };
    const Screenshot touching = draw("touching.svg");
    const Screenshot roomy = draw("roomy.svg");
    for (int y = 305; y <= 415; ++y) {
        for (int x = 585; x <= 695; ++x) {
            Pixel a = touching.At(x, y), b = roomy.At(x, y);
            ASSERT_TRUE(std::abs(a.r - b.r) <= 4 && std::abs(a.g - b.g) <= 4 && std::abs(a.b - b.b) <= 4)
                << "at " << x << "," << y << ": " << int(a.r) << " where the roomy disc has " << int(b.r);
        }
    }
}

}  // namespace
}  // namespace dw
