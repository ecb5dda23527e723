/*
 * Checks how RectTransform turns anchors, pivot, position and size into a rectangle, with y
 * growing upwards. The first test runs the plain Layout calculation for five kinds of anchoring on
 * four parent sizes against formulas written out by hand. The second lays out a parent and child
 * through the UI system to see how scale and pivot combine. Screen rectangles are recomputed by
 * Layout, so it is called after each change before they are read.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.hpp"
#include "ui/UiRig.hpp"

namespace dw {
namespace {

struct Anchors {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
};

struct ScreenSize {
    const char* name;
    float width, height;
};

void PrintTo(const std::tuple<Anchors, ScreenSize>& c, std::ostream* os) {
    *os << std::get<0>(c).name << "_" << std::get<1>(c).name;
}

// Where each kind of anchoring puts a 200 x 100 element on a w x h parent.
Rect Expected(const Anchors& a, float w, float h) {
    std::string n = a.name;
    if (n == "BottomLeftCorner") return {10, 20, 200, 100};
    if (n == "TopRightCorner") return {w - 10 - 200, h - 20 - 100, 200, 100};
    if (n == "Centre") return {w / 2 - 100 + 30, h / 2 - 50 - 40, 200, 100};
    // With the anchors apart, the size is added to the span between them: -40 on a width of 1280
    // leaves 1240, and the centred pivot splits the rest into 20 on each side. The top pivot hangs
    // the 60 high strip from the upper edge.
    if (n == "StretchAcross") return {20, h - 60, w - 40, 60};
    if (n == "StretchAll") return {10, 10, w - 20, h - 20};
    return {};
}

class AnchorLayoutTest : public ::testing::TestWithParam<std::tuple<Anchors, ScreenSize>> {};

TEST_P(AnchorLayoutTest, PlacesTheRectangleInItsParent) {
    const auto& [a, screen] = GetParam();
    Rect parent{0, 0, screen.width, screen.height};
    Rect got = RectTransform::Layout(parent, a.anchorMin, a.anchorMax, a.pivot, a.position, a.size);
    Rect want = Expected(a, screen.width, screen.height);
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    AnchorsBySizes, AnchorLayoutTest,
    ::testing::Combine(
        ::testing::Values(Anchors{"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}},
                          Anchors{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}},
                          Anchors{"Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -40}, {200, 100}},
                          Anchors{"StretchAcross", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 60}},
                          Anchors{"StretchAll", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}}),
        ::testing::Values(ScreenSize{"Design", 1280, 720}, ScreenSize{"FullHd", 1920, 1080}, ScreenSize{"Square", 800, 800},
                          ScreenSize{"Portrait", 720, 1280})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

TEST(UiLayoutTest, ChildrenLayOutInTheirParentAndScaleAboutThePivot) {
    test::UiRig rig;
    // Centred on (640, 360) and 400 x 40, so it covers x from 440 to 840 and y from 340 to 380.
    GameObject* bar = rig.Element("Bar", {640, 360}, {400, 40});
    GameObject* fill = rig.platform.world.CreateObject("Fill", bar);
    auto* f = fill->AddComponent<RectTransform>();
    f->anchorMin = {0, 0};
    f->anchorMax = {1, 1};
    // The pivot on the left edge keeps that edge still when the fill is scaled: a quarter of 400
    // is 100 wide and still starts at 440. A centred pivot would shrink it from both ends.
    f->pivot = {0, 0.5f};
    f->sizeDelta = {0, 0};
    fill->transform().SetLocalScale({0.25f, 1, 1});  // a health bar at a quarter
    rig.platform.ui->Layout();
    Rect r = f->screenRect();
    EXPECT_NEAR(r.x, 440, 1e-3f);
    EXPECT_NEAR(r.width, 100, 1e-3f);
    EXPECT_NEAR(r.y, 340, 1e-3f);
    EXPECT_NEAR(r.height, 40, 1e-3f);

    // Half size about its centre, the bar is 200 x 20 and starts at 640 - 100 = 540. The fill
    // keeps its quarter of that, 50 wide from the same left edge.
    bar->transform().SetLocalScale({0.5f, 0.5f, 1});
    rig.platform.ui->Layout();
    r = f->screenRect();
    EXPECT_NEAR(r.x, 540, 1e-3f) << "the parent's scale about its centre carries to the child";
    EXPECT_NEAR(r.width, 50, 1e-3f);
    EXPECT_NEAR(r.height, 20, 1e-3f);
}

}  // namespace
}  // namespace dw
