/*
 * Checks the camera's conversion between screen and world points, and the choice of the main
 * camera. The conversion runs both ways from one position, with screen points counted in pixels
 * from the bottom left of a 1280 x 720 view. No frame is run, so the results come straight from
 * the components' current values.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"

namespace dw {
namespace {

struct ScreenCase {
    const char* name;
    Vector3 screen;
    Vector2 world;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class CameraConversionTest : public ::testing::TestWithParam<ScreenCase> {};

// A camera at (10, 2) with half-height 5: the view is 10 units tall and 16/9 of that wide.
TEST_P(CameraConversionTest, ScreenPointsAtDepthZeroAreTheVisibleEdges) {
    const ScreenCase& c = GetParam();
    World world;
    GameObject* o = world.CreateObject("Camera");
    o->transform().SetPosition({10, 2, -10});
    // The size is left at its default, which the expected points take to be 5.
    Camera* camera = o->AddComponent<Camera>();
    Vector3 w = camera->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4f);
    EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    Vector3 back = camera->WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
}

// Starting with a float avoids integer division; the result is about 8.889. At 70 percent of the
// width a point lies 0.2 widths, or 0.4 half-widths, right of the centre: 10 + 3.556.
constexpr float kHalfWidth = 5.0f * 1280 / 720;

INSTANTIATE_TEST_SUITE_P(Points, CameraConversionTest,
                         ::testing::Values(ScreenCase{"BottomLeft", {0, 0, 0}, {10 - kHalfWidth, -3}},
                                           ScreenCase{"TopRight", {1280, 720, 0}, {10 + kHalfWidth, 7}},
                                           ScreenCase{"Centre", {640, 360, 0}, {10, 2}},
                                           ScreenCase{"SeventyPercent", {0.7f * 1280, 720, 0}, {10 + 0.4f * kHalfWidth, 7}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraTest, TheMainCameraIsTheTaggedOneElseTheFirstEnabled) {
    World world;
    EXPECT_EQ(Camera::main(world), nullptr);
    Camera* first = world.CreateObject("First")->AddComponent<Camera>();
    Camera* tagged = world.CreateObject("Tagged")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(world), first);
    tagged->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(world), tagged);
    // Being disabled outweighs the tag, so the choice falls back to the first camera.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(world), first);
}

}  // namespace
}  // namespace dw
