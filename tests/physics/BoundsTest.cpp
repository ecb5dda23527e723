/*
 * Checks the world-space bounds of box and circle colliders, and the Bounds and closest-point
 * helpers. The parameterised cases place one collider with a given position, rotation, scale and
 * offset and compare the corners of its box. No test here steps the scene, so the answers must
 * come from the transform as it stands.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.hpp"

namespace dw::test {
namespace {

struct BoundsCase {
    const char* name;
    Shape shape;
    Vector2 size;  // box size, or (radius, unused)
    Vector2 offset;
    Vector2 position;
    float rotation;
    Vector2 scale;
    Vector2 min, max;
};

class BoundsTest : public testing::TestWithParam<BoundsCase> {};

TEST_P(BoundsTest, AreTheWorldBoxAroundTheShapeWhereTheTransformIsNow) {
    const BoundsCase& c = GetParam();
    PhysicsScene scene;
    GameObject* o = scene.Object("Thing", c.position);
    o->transform().SetRotation(c.rotation);
    o->transform().SetLocalScale({c.scale.x, c.scale.y, 1});
    // Only the x of size is used for a circle, as its radius.
    Collider2D* collider = c.shape == Shape::Box ? static_cast<Collider2D*>(scene.AddBox(o, c.size))
                                                 : scene.AddCircle(o, c.size.x);
    // Set after the collider was added, so bounds() must use the current offset, not the one at
    // creation.
    collider->offset = c.offset;
    Bounds b = collider->bounds();
    EXPECT_NEAR(b.min().x, c.min.x, 1e-4f);
    EXPECT_NEAR(b.min().y, c.min.y, 1e-4f);
    EXPECT_NEAR(b.max().x, c.max.x, 1e-4f);
    EXPECT_NEAR(b.max().y, c.max.y, 1e-4f);
}

// Scale and rotation apply to the offset too: (1, 0) turned by 90 degrees becomes (0, 1), so a
// unit box spans y 0.5 to 1.5. A negative scale mirrors the offset but keeps min below max. A
// circle stays round and takes the larger axis: 0.5 * 3 = 1.5 around x = 3 gives 1.5 to 4.5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BoundsTest,
    testing::Values(BoundsCase{"Box", Shape::Box, {2, 1}, {}, {1, 1}, 0, {1, 1}, {0, 0.5f}, {2, 1.5f}},
                    BoundsCase{"BoxTurned90", Shape::Box, {2, 1}, {}, {1, 1}, 90, {1, 1}, {0.5f, 0}, {1.5f, 2}},
                    BoundsCase{"BoxScaled", Shape::Box, {2, 1}, {}, {0, 0}, 0, {2, -1}, {-2, -0.5f}, {2, 0.5f}},
                    BoundsCase{"BoxOffsetTurned90", Shape::Box, {1, 1}, {1, 0}, {0, 0}, 90, {1, 1}, {-0.5f, 0.5f},
                               {0.5f, 1.5f}},
                    BoundsCase{"BoxMirroredOffset", Shape::Box, {1, 1}, {1, 0}, {0, 0}, 0, {-1, 1}, {-1.5f, -0.5f},
                               {-0.5f, 0.5f}},
                    BoundsCase{"CircleScaledByTheLargerAxis", Shape::Circle, {0.5f, 0}, {}, {3, 0}, 0, {1, 3},
                               {1.5f, -1.5f}, {4.5f, 1.5f}}),
    [](const testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.name); });

TEST(BoundsHelpersTest, ExpandGrowsAndShrinksBothAxesByTheAmount) {
    Bounds b = Bounds::FromMinMax({0, 0}, {2, 1});
    b.Expand(-0.05f);  // a ray-cast mover's skin, 0.025 on every side
    EXPECT_NEAR(b.min().x, 0.025f, 1e-6f);
    EXPECT_NEAR(b.max().y, 0.975f, 1e-6f);
    EXPECT_NEAR(b.size().x, 1.95f, 1e-6f);
    // Shrinking by more than the size stops at zero instead of turning the box inside out. It
    // collapses onto its centre (1, 0.5), which it still contains.
    b.Expand(-10);
    EXPECT_EQ(b.size(), Vector2::zero());
    EXPECT_TRUE(b.Contains({1, 0.5f}));
}

TEST(BoundsHelpersTest, ClosestPointIsOnTheShapeOrThePointItselfInside) {
    PhysicsScene scene;
    GameObject* o = scene.Object("Box", {0, 0});
    o->transform().SetRotation(45);
    BoxCollider2D* box = scene.AddBox(o, {2, 2});
    Vector2 p = box->ClosestPoint({3, 0});  // nearest is the corner at (sqrt 2, 0)
    EXPECT_NEAR(p.x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(p.y, 0, 1e-4f);
    // A point inside comes back unchanged, not pushed out to the nearest edge.
    EXPECT_EQ(box->ClosestPoint({0.5f, 0.2f}), Vector2(0.5f, 0.2f));
    CircleCollider2D* circle = scene.AddCircle(scene.Object("Mine", {5, 5}), 1);
    // The point lies 3 above the centre (5, 5), so the nearest point is one radius up, at (5, 6).
    p = circle->ClosestPoint({5, 8});
    EXPECT_NEAR(p.x, 5, 1e-5f);
    EXPECT_NEAR(p.y, 6, 1e-5f);
}

}  // namespace
}  // namespace dw::test
