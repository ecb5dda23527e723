/*
 * Draws small scenes without a visible window and reads single pixels back to check how sprites
 * reach the screen. The fixture writes two SVG pictures, builds a world with a main camera, and
 * lets each test add sprites, change them and call Draw. Expected pixels follow from the fixture's
 * mapping of world units to screen pixels. Later tests look at the upload counter and the log
 * instead, to check that rasters are reused and that bad pictures are reported once.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "render/TestArt.hpp"
#include "support/HeadlessPlatform.hpp"
#include "support/LogFile.hpp"

namespace dw {
namespace {

// Differs from the colours the sprites are given, so a pixel near it means that no sprite covers
// that place.
constexpr Color kBackground{0.0f, 0.2f, 0.4f, 1};

// A camera that shows 100 design pixels per world unit, centred on the origin:
// world (x, y) is screen pixel (640 + 100 x, 360 - 100 y) in a 1280 x 720 window.
class SpriteDrawingTest : public ::testing::Test {
protected:
    SpriteDrawingTest() {
        art.Write("art/white.svg", test::kWhiteSquare);
        art.Write("art/halves.svg", test::kRedBlueHalves);
        GameObject* eye = platform.world.CreateObject("Camera");
        eye->tag = "MainCamera";
        camera = eye->AddComponent<Camera>();
        // Half the height of the view in units: 360 pixels / 3.6 gives the 100 pixels per unit
        // that the tests count on.
        camera->orthographicSize = 3.6f;
        camera->backgroundColor = kBackground;
    }

    // The file must already be in the art folder when this is called, because the sprite is loaded
    // at once. Sprites of equal rank stack in the order of these calls.
    SpriteRenderer* AddSprite(const char* file, Vector3 position, Color tint = Color::white()) {
        GameObject* o = platform.world.CreateObject(file);
        o->transform().SetPosition(position);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = Sprite::Load(file);
        s->color = tint;
        return s;
    }

    // Built before the platform and destroyed after it, so the art folder is there for as long as
    // the world that draws from it. The camera pointer is only borrowed from that world.
    test::AssetScope art;
    test::HeadlessPlatform platform;
    Camera* camera = nullptr;
};

TEST_F(SpriteDrawingTest, TintMultipliesThePictureAndAlphaBlendsItOverTheBackground) {
    AddSprite("white.svg", {0, 0}, {1, 0.5f, 0, 1});
    AddSprite("white.svg", {3, 0}, {1, 1, 1, 0.5f});
    const Screenshot& shot = platform.Draw();
    EXPECT_TRUE(shot.At(640, 360).Near({1, 0.5f, 0, 1}));
    // Half white over the background (0, 0.2, 0.4) gives (0.5, 0.6, 0.7). The sprite at world x 3
    // has its centre at pixel 640 + 300.
    EXPECT_TRUE(shot.At(940, 360).Near(Color::Lerp(kBackground, Color::white(), 0.5f)));
    EXPECT_TRUE(shot.At(100, 100).Near(kBackground));
}

struct MirrorCase {
    const char* name;
    bool flipX;
    float scaleX;
    bool leftIsRed;
};

void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.name; }

class SpriteMirrorTest : public SpriteDrawingTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(SpriteMirrorTest, FlipAndNegativeScaleMirror) {
    const MirrorCase& c = GetParam();
    SpriteRenderer* s = AddSprite("halves.svg", {0, 0});
    s->flipX = c.flipX;
    s->transform().SetLocalScale({c.scaleX, 1, 1});
    const Screenshot& shot = platform.Draw();
    Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // The sprite covers x 590 to 690, so these two points lie 30 pixels either side of the middle,
    // well away from the colour change and the outer edges.
    EXPECT_TRUE(shot.At(610, 360).Near(c.leftIsRed ? red : blue));
    EXPECT_TRUE(shot.At(670, 360).Near(c.leftIsRed ? blue : red));
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteMirrorTest,
                         ::testing::Values(MirrorCase{"AsDrawn", false, 1, true}, MirrorCase{"FlipX", true, 1, false},
                                           MirrorCase{"NegativeScale", false, -1, false},
                                           MirrorCase{"FlipAndNegativeScaleCancel", true, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteDrawingTest, RotationAndScaleComeFromTheTransform) {
    SpriteRenderer* s = AddSprite("halves.svg", {0, 0});
    s->transform().SetRotation(90);  // counter-clockwise: the left half turns to the bottom
    s->transform().SetLocalScale({2, 2, 1});
    const Screenshot& shot = platform.Draw();
    // Doubled, the sprite is 200 pixels high and spans y 260 to 460. The points at 440 and 280 lie
    // in its lower and upper half, 455 is just inside the bottom edge and 475 is below it.
    EXPECT_TRUE(shot.At(640, 440).Near({1, 0, 0, 1}));
    EXPECT_TRUE(shot.At(640, 280).Near({0, 0, 1, 1}));
    EXPECT_TRUE(shot.At(640, 455).Near({1, 0, 0, 1})) << "two units tall after scaling";
    EXPECT_TRUE(shot.At(640, 475).Near(kBackground));
}

TEST_F(SpriteDrawingTest, LayerThenOrderThenEnableOrderDecideWhatIsOnTop) {
    SpriteRenderer* highLayer = AddSprite("white.svg", {0, 0}, {1, 0, 0, 1});
    highLayer->sortingLayer = 1;
    // The low order and the earlier creation both speak against this sprite, so it can be on top
    // only if the layer is compared first.
    highLayer->sortingOrder = -5;
    SpriteRenderer* highOrder = AddSprite("white.svg", {0, 0}, {0, 1, 0, 1});
    highOrder->sortingOrder = 50;
    EXPECT_TRUE(platform.Draw().At(640, 360).Near({1, 0, 0, 1}));

    AddSprite("white.svg", {3, 0}, {0, 1, 0, 1});
    AddSprite("white.svg", {3, 0}, {0, 0, 1, 1});
    EXPECT_TRUE(platform.Draw().At(940, 360).Near({0, 0, 1, 1})) << "the later one of equal rank on top";

    // With the red sprite inactive, the green one that was hidden beneath it has to show.
    highLayer->gameObject().SetActive(false);
    EXPECT_TRUE(platform.Draw().At(640, 360).Near({0, 1, 0, 1}));
}

TEST_F(SpriteDrawingTest, TheViewFollowsTheCameraTransform) {
    AddSprite("white.svg", {5, 1}, {0, 1, 0, 1});
    // With the camera left at the origin the sprite would be centred at pixel (1140, 260), and the
    // middle of the screen would show background.
    camera->transform().SetPosition({5, 1, -10});
    EXPECT_TRUE(platform.Draw().At(640, 360).Near({0, 1, 0, 1}));
}

// Moves the camera right by a fixed distance in every fixed step.
class CameraStepper : public Behaviour {
public:
    void FixedUpdate() override { transform().Translate({0.6f, 0}); }
};

// Returns the first column in the row that is close to white, or -1 if there is none. A blended
// edge pixel that is not near white is passed over, which can shift the result by a pixel.
int LeftEdgeOfWhite(const Screenshot& shot, int row) {
    for (int x = 0; x < shot.width(); ++x) {
        if (shot.At(x, row).Near(Color::white())) return x;
    }
    return -1;
}

TEST_F(SpriteDrawingTest, ACameraMovedInFixedStepsScrollsTheSameDistanceEveryFrame) {
    // 0.6 units a 0.02 s step is 30 units a second: 50 pixels a frame at 60 frames a second,
    // where the steps alone would give 60 pixels in five frames of six and 0 in the sixth.
    AddSprite("white.svg", {0, 0});
    // Starting three units to the left puts the sprite's left edge near pixel 890. At 50 pixels a
    // frame it is still on screen after all the frames drawn here.
    camera->transform().SetPosition({-3, 0, -10});
    camera->gameObject().AddComponent<CameraStepper>();
    // This frame is not measured; the next one gives the edge that the loop starts from.
    platform.Draw();
    int last = LeftEdgeOfWhite(platform.Draw(), 360);
    for (int frame = 0; frame < 8; ++frame) {
        int edge = LeftEdgeOfWhite(platform.Draw(), 360);
        ASSERT_GE(edge, 0);
        // The camera moves right, so the edge moves left and the older position is the larger. The
        // tolerance of one pixel allows for rounding to whole columns.
        EXPECT_NEAR(last - edge, 50, 1) << "frame " << frame;
        last = edge;
    }
}

TEST_F(SpriteDrawingTest, PngSpritesDrawAtTheirOwnPixelSize) {
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(red, (art.dir() / "art" / "red.png").string().c_str()), 0);
    SDL_FreeSurface(red);
    SpriteRenderer* s = AddSprite("red.png", {0, 0});
    EXPECT_NEAR(s->worldSize().x, 0.2f, 1e-6f);
    const Screenshot& shot = platform.Draw();
    // At 100 pixels per unit the 20 x 10 picture covers x 630 to 650 and y 355 to 365. The first
    // point is inside, the second 3 pixels past the right edge, the third 2 pixels below the
    // bottom.
    EXPECT_TRUE(shot.At(648, 360).Near({1, 0, 0, 1}));
    EXPECT_TRUE(shot.At(653, 360).Near(kBackground));
    EXPECT_TRUE(shot.At(640, 367).Near(kBackground));
}

// Rotation is in degrees, and the test's pixel arithmetic handles just 0 and 90. The colours are
// listed along the sprite's own width, so they turn with it.
struct ScrollCase {
    const char* name;
    Vector2 offset;
    float rotation;
    bool flipX;
    const char* colours;  // 'r' or 'b' at 0.2, 0.45, 0.8 and 0.95 of the sprite's width, from its left
};

void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }

class SpriteScrollTest : public SpriteDrawingTest, public ::testing::WithParamInterface<ScrollCase> {};

// The halves picture is one unit (100 pixels) wide; an offset of 0.125 shows
// red over [0, 0.375) and [0.875, 1) of the sprite and blue between.
TEST_P(SpriteScrollTest, TheOffsetScrollsThePictureAroundInsideTheSprite) {
    const ScrollCase& c = GetParam();
    SpriteRenderer* s = AddSprite("halves.svg", {0, 0});
    s->textureOffset = c.offset;
    s->flipX = c.flipX;
    s->transform().SetRotation(c.rotation);
    const Screenshot& shot = platform.Draw();
    const float along[] = {0.2f, 0.45f, 0.8f, 0.95f};
    for (int i = 0; i < 4; ++i) {
        Color want = c.colours[i] == 'r' ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
        for (float across : {0.0f, 0.35f}) {  // the middle and near the top, past a vertical cut
            // Offsets from the sprite's centre in pixels, with y up. A quarter turn
            // counter-clockwise takes (x, y) to (-y, x), and the screen's y runs down. For 0.2
            // along and 0.35 across, (-30, 35) lands on (610, 325) unturned and on (605, 390)
            // turned.
            float x = (along[i] - 0.5f) * 100, y = across * 100;
            bool turned = c.rotation != 0;
            int px = static_cast<int>(640 + (turned ? -y : x)), py = static_cast<int>(360 - (turned ? x : y));
            EXPECT_TRUE(shot.At(px, py).Near(want)) << "at " << along[i] << ", " << across;
        }
    }
}

// A point u along the sprite shows the picture at u plus the offset, without its whole part, and
// red lies below 0.5. For -0.25 the four points read 0.95, 0.2, 0.55 and 0.7, hence brbb. The flip
// puts 1 - u in place of u, so with 0.125 they read 0.925, 0.675, 0.325 and 0.175, hence bbrr.
// Scrolling up changes no colour, as each half is the same from top to bottom.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteScrollTest,
                         ::testing::Values(ScrollCase{"AnEighth", {0.125f, 0}, 0, false, "rbbr"},
                                           ScrollCase{"WholeTurnsDropOut", {2.125f, 0}, 0, false, "rbbr"},
                                           ScrollCase{"NegativeWrapsTheOtherWay", {-0.25f, 0}, 0, false, "brbb"},
                                           ScrollCase{"MirroredAfterScrolling", {0.125f, 0}, 0, true, "bbrr"},
                                           ScrollCase{"TurnedWithTheSprite", {0.125f, 0}, 90, false, "rbbr"},
                                           ScrollCase{"AlsoScrolledUp", {0.125f, 0.3f}, 0, false, "rbbr"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteDrawingTest, AFrameWithNothingNewUploadsNoTexture) {
    for (int i = 0; i < 20; ++i) AddSprite(i % 2 ? "white.svg" : "halves.svg", {i * 0.3f - 3, 0});
    platform.Draw();
    // Without an upload here the zero below would prove nothing. The counter covers one frame, not
    // the whole run.
    EXPECT_GT(platform.render->stats().textureUploads, 0);
    for (GameObject* root : platform.world.roots()) root->transform().Translate({0.1f, 0.05f, 0});
    platform.Draw();
    EXPECT_EQ(platform.render->stats().textureUploads, 0) << "moving sprites reuses their rasters";
    // Shows that the second frame did draw the sprites, so the zero uploads do not come from an
    // empty frame.
    EXPECT_EQ(platform.render->stats().sprites, 20);
}

// A picture that cannot be drawn is named once, not again at every size it is drawn at.
TEST_F(SpriteDrawingTest, APictureThatCannotBeDrawnIsNamedOnce) {
    art.Write("art/broken.png", std::string("\x89PNG\r\n\x1a\n", 8) + "no picture after the signature");
    // Width and height can be read, but the tag is never closed and zero bytes follow, so there is
    // a size and no picture.
    art.Write("art/broken.svg", R"(<svg width="100" height="100")" + std::string(64, '\0'));
    test::LogFile log;
    EXPECT_FALSE(Sprite::FromText("broken.png"));
    // The second attempt fails like the first but must add no line to the log.
    EXPECT_FALSE(Sprite::FromText("broken.png"));
    SpriteRenderer* s = AddSprite("broken.svg", {0, 0});
    platform.Draw();
    // Three times the size calls for another raster, which would be the occasion to report the
    // picture again.
    s->transform().SetLocalScale({3, 3, 1});
    platform.Draw();
    EXPECT_EQ(log.Count("broken.png"), 1);
    EXPECT_EQ(log.Count("broken.svg"), 1);
}

// SDL_image parses an SVG without a size and then drops it without freeing it, which the sanitizer build's
// leak check at this program's exit would report: such a file is refused before SDL_image sees it.
TEST_F(SpriteDrawingTest, AnSvgWithoutASizeIsNamedAndNeverParsed) {
    art.Write("art/sizeless.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="10" height="10"/></svg>)");
    // A viewBox of zero width and height counts as having no size, just like a missing one.
    art.Write("art/empty-box.svg", R"(<svg viewBox="0 0 0 0"><rect width="10" height="10"/></svg>)");
    art.Write("art/boxed.svg", R"(<svg viewBox="0 0 40 20"><rect width="10" height="10"/></svg>)");
    test::LogFile log;
    EXPECT_FALSE(Sprite::FromText("sizeless.svg"));
    EXPECT_FALSE(Sprite::FromText("empty-box.svg"));
    EXPECT_EQ(log.Count("an SVG needs a width and a height or a viewBox"), 2);
    std::optional<Sprite> boxed = Sprite::FromText("boxed.svg");
    // Two checks in one: the optional holds a sprite, and that sprite is itself usable. A viewBox
    // alone is enough to give a size.
    ASSERT_TRUE(boxed && *boxed);
    EXPECT_GT(boxed->size().x, 0);
}

}  // namespace
}  // namespace dw
