/*
 * Draws whole frames without a visible window and reads pixels and counters back from them.
 * HeadlessPlatform supplies the world and the render system; a test adds a camera and content,
 * calls Draw, and samples the returned screenshot. Most pixel positions assume a 1280 x 720 frame
 * with 100 pixels to a world unit, while the letterbox cases choose their own sizes.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LightningBolt.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "support/HeadlessPlatform.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

// Red is zero here, which lets BrightPixels tell white text and bolts from the background by the
// red channel alone.
constexpr Color kBackground{0.0f, 0.2f, 0.4f, 1};

Camera* AddCamera(World& world) {
    Camera* c = world.CreateObject("Camera")->AddComponent<Camera>();
    // Half of the view height: 7.2 units over 720 pixels give 100 pixels per unit.
    c->orthographicSize = 3.6f;
    c->backgroundColor = kBackground;
    return c;
}

struct LetterboxCase {
    const char* name;
    int width, height;
    int barX, barY;    // a pixel in a bar (or in the view when there are none)
    int viewX, viewY;  // a pixel well inside the view
    bool bars;
};

void PrintTo(const LetterboxCase& c, std::ostream* os) { *os << c.name; }

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, OtherShapesGetBlackBarsAroundTheDesignView) {
    const LetterboxCase& c = GetParam();
    test::HeadlessPlatform platform(c.width, c.height);
    AddCamera(platform.world);
    const Screenshot& shot = platform.Draw();
    // Asserted before any sampling, so a frame of the wrong size stops the test instead of being
    // read at positions outside it.
    ASSERT_EQ(shot.width(), c.width);
    ASSERT_EQ(shot.height(), c.height);
    EXPECT_TRUE(shot.At(c.viewX, c.viewY).Near(kBackground));
    EXPECT_TRUE(shot.At(c.barX, c.barY).Near(c.bars ? Color::black() : kBackground));
}

// A 1600 x 720 window fits a 1280 wide view and leaves 160 pixels on either side, so column 80 is
// inside the left bar. At 1280 x 900 the bars are 90 pixels high and row 40 is in the top one. The
// other two have the design shape, so even their corner shows the background.
INSTANTIATE_TEST_SUITE_P(Shapes, LetterboxTest,
                         ::testing::Values(LetterboxCase{"Wide", 1600, 720, 80, 360, 800, 360, true},
                                           LetterboxCase{"Tall", 1280, 900, 640, 40, 640, 450, true},
                                           LetterboxCase{"Double", 2560, 1440, 4, 4, 1280, 720, false},
                                           LetterboxCase{"Exact", 1280, 720, 2, 2, 640, 360, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class OverlayTest : public ::testing::Test {
protected:
    // The platform member is constructed before this body runs, so its world is ready for the
    // camera.
    OverlayTest() { AddCamera(platform.world); }

    Text* AddLabel(const char* text, Vector2 position) {
        GameObject* canvas = platform.world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* o = platform.world.CreateObject("Label", canvas);
        auto* rect = o->AddComponent<RectTransform>();
        // With anchors and pivot at zero, the position is the label's bottom left corner measured
        // from that of the canvas: {100, 100} covers x from 100 to 400 and y from 100 to 160.
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->pivot = {0, 0};
        rect->anchoredPosition = position;
        rect->sizeDelta = {300, 60};
        auto* label = o->AddComponent<Text>();
        label->text = text;
        label->fontSize = 40;
        label->color = Color::white();
        return label;
    }

    // Pixels much brighter than the background in a design rectangle (y up).
    static int BrightPixels(const Screenshot& shot, int x, int y, int w, int h) {
        int n = 0;
        // Screenshot rows count downwards, so the rectangle is turned over: y = 100 with h = 60
        // reads rows 560 to 619. The 720 ties this to frames of the design height.
        for (int py = 720 - y - h; py < 720 - y; ++py) {
            for (int px = x; px < x + w; ++px) n += shot.At(px, py).r > 200 ? 1 : 0;
        }
        return n;
    }

    test::HeadlessPlatform platform;
};

TEST_F(OverlayTest, TextIsDrawnInsideItsRectangleAndMadeOnlyWhenItChanges) {
    Text* label = AddLabel("Deep 123", {100, 100});
    const Screenshot& first = platform.Draw();
    EXPECT_GT(BrightPixels(first, 100, 100, 300, 60), 200);
    EXPECT_EQ(BrightPixels(first, 500, 100, 300, 60), 0);
    EXPECT_EQ(platform.render->stats().textureUploads, 1);

    platform.Draw();
    // The counter covers the latest frame, not a running total. Zero here, with one text still
    // drawn, shows that the label's texture was reused.
    EXPECT_EQ(platform.render->stats().textureUploads, 0);
    EXPECT_EQ(platform.render->stats().texts, 1);

    label->text = "Deep 124";
    platform.Draw();
    EXPECT_EQ(platform.render->stats().textureUploads, 1);
}

TEST_F(OverlayTest, ALightningBoltShowsBetweenItsEndsForItsDuration) {
    World& world = platform.world;
    GameObject* a = world.CreateObject("A");
    a->transform().SetPosition({-3, 0});
    GameObject* b = world.CreateObject("B");
    b->transform().SetPosition({3, 0});
    auto* bolt = world.CreateObject("Bolt")->AddComponent<LightningBolt>();
    bolt->startPoint = &a->transform();
    bolt->endPoint = &b->transform();
    // Without jags the bolt is a straight line along row 360 from column 340 to 940, so fixed
    // pixels can be tested.
    bolt->jaggedness = 0;
    bolt->duration = 0.1f;

    EXPECT_TRUE(platform.Draw().At(640, 360).Near(kBackground));
    bolt->Trigger();
    const Screenshot& lit = platform.Draw();
    EXPECT_GT(lit.At(640, 360).r, 200);
    EXPECT_GT(lit.At(400, 360).r, 200);
    EXPECT_TRUE(lit.At(640, 300).Near(kBackground)) << "a narrow line, not a fill";
    // Together with the lit frame these make seven frames of a sixtieth of a second, past the 0.1
    // s duration.
    for (int i = 0; i < 6; ++i) platform.Draw();
    EXPECT_FALSE(bolt->showing());
    EXPECT_TRUE(platform.Draw().At(640, 360).Near(kBackground));
}

TEST_F(OverlayTest, ASteadyBoltKeepsItsShapeWhenTriggeredAgainAndIsDrawnDimmer) {
    World& world = platform.world;
    auto* bolt = world.CreateObject("Bolt")->AddComponent<LightningBolt>();
    GameObject* end = world.CreateObject("End");
    end->transform().SetPosition({3, 0});
    bolt->endPoint = &end->transform();
    bolt->Trigger();
    std::vector<Vector2> first = bolt->Points();
    bolt->Trigger();
    EXPECT_NE(bolt->Points(), first) << "a plain bolt is drawn afresh each time";
    // Measured before steady is set, as the reference for the dimmer bolt. The rectangle covers
    // columns 640 to 939, from the origin to the end point, and 30 rows on either side of the
    // line.
    const int plain = BrightPixels(platform.Draw(), 640, 330, 300, 60);

    bolt->steady = true;
    first = bolt->Points();
    for (int i = 0; i < 5; ++i) bolt->Trigger();
    EXPECT_EQ(bolt->Points(), first);
    EXPECT_LT(BrightPixels(platform.Draw(), 640, 330, 300, 60), plain);
}

TEST_F(OverlayTest, AScreenshotFileHoldsTheFramesPixels) {
    test::TempFolder folder;
    AddLabel("Shot", {0, 0});
    // The request must come before Draw, which produces the frame that is saved.
    platform.render->RequestScreenshot(folder / "frame.png");
    platform.Draw();
    SDL_Surface* loaded = IMG_Load((folder / "frame.png").string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader may return another pixel layout; RGBA32 fixes the byte order as red, green, blue,
    // alpha, which the reading below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 1280);
    EXPECT_EQ(rgba->h, 720);
    // Rows are stepped by pitch, in bytes, because SDL may pad them beyond four bytes a pixel. The
    // label fills only the bottom left, so the centre shows the background.
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + 360 * rgba->pitch + 640 * 4;
    Pixel center{p[0], p[1], p[2], p[3]};
    EXPECT_EQ(center, platform.render->lastCapture().At(640, 360));
    EXPECT_TRUE(center.Near(kBackground));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
}

TEST(HeadlessDrawingTest, OnlyCapturedFramesAreDrawnWhenAskedTo) {
    test::HeadlessPlatform platform;
    platform.render->drawEveryFrame = false;
    AddCamera(platform.world);
    // A plain frame updates the world but leaves no capture; Draw below asks for one.
    platform.world.Frame(1.0f / 60);
    EXPECT_TRUE(platform.render->lastCapture().empty());
    EXPECT_TRUE(platform.Draw().At(640, 360).Near(kBackground));
}

}  // namespace
}  // namespace dw
