/*
 * Checks what the physics world hands to a debug renderer. DrawDebug pushes its shapes into a
 * PhysicsDebugDraw, here a list that keeps them for comparison. Colliders are drawn from their
 * current transforms, while recorded casts are handed over once and are gone from the next
 * drawing.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsDebugDraw.hpp"

namespace dw::test {
namespace {

// Keeps what the physics world draws, as a renderer would receive it.
class DrawList : public PhysicsDebugDraw {
public:
    struct Polygon {
        std::string name;
        std::vector<Vector2> corners;
    };
    std::vector<Polygon> polygons;
    std::vector<std::pair<Vector2, float>> circles;
    std::vector<std::pair<Vector2, Vector2>> rays;
    std::vector<bool> rayHits;

    void DrawPolygon(const Collider2D& c, const Vector2* corners, int count) override {
        // Copies the corners out of the pointer range, because the list is read after DrawDebug
        // has returned.
        polygons.push_back({c.gameObject().name, {corners, corners + count}});
    }
    void DrawCircle(const Collider2D&, Vector2 center, float radius) override { circles.emplace_back(center, radius); }
    void DrawRay(Vector2 from, Vector2 to, bool hit) override {
        rays.emplace_back(from, to);
        rayHits.push_back(hit);
    }
};

TEST(DebugDrawTest, DrawsCollidersWhereTheyAreAndTheCastsSinceTheLastDrawing) {
    PhysicsScene scene;
    scene.physics.recordRays = true;
    GameObject* wall = scene.Object("Wall", {5, 0});
    scene.AddBox(wall, {1, 2});
    scene.AddCircle(scene.Object("Mine", {-3, 1}), 0.5f);
    // No physics step follows this move, so the polygon must come from the transform itself: x
    // runs from 5.5 to 6.5.
    wall->transform().SetPosition({6, 0});
    Physics2D::Raycast(scene.world, {0, 0}, {1, 0}, 10);
    // Passes below the circle, whose lowest point is at y = 0.5. A miss is drawn to its full
    // length, here to x = -2.
    Physics2D::Raycast(scene.world, {0, 0}, {-1, 0}, 2);

    DrawList first;
    scene.physics.DrawDebug(first);
    ASSERT_EQ(first.polygons.size(), 1u);
    EXPECT_EQ(first.polygons[0].corners, (std::vector<Vector2>{{5.5f, -1}, {6.5f, -1}, {6.5f, 1}, {5.5f, 1}}));
    ASSERT_EQ(first.circles.size(), 1u);
    EXPECT_EQ(first.circles[0], std::make_pair(Vector2(-3, 1), 0.5f));
    ASSERT_EQ(first.rays.size(), 2u);
    EXPECT_EQ(first.rays[0].second, Vector2(5.5f, 0));
    EXPECT_EQ(first.rayHits, (std::vector<bool>{true, false}));
    EXPECT_EQ(first.rays[1].second, Vector2(-2, 0));

    DrawList second;
    scene.physics.DrawDebug(second);
    EXPECT_TRUE(second.rays.empty());
    EXPECT_EQ(second.polygons.size(), 1u);
}

}  // namespace
}  // namespace dw::test
