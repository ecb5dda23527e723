#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/data/Project.hpp"
#include "engine/data/SceneLoader.hpp"
#include "engine/data/TemplateLibrary.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "flow/PlatformManager.hpp"

namespace dw {
namespace {

constexpr float kSeam = 2.5f;      // units at each end of a segment where only floor and ceiling may be
constexpr float kStep = 0.25f;     // units between two columns the check looks at
constexpr float kCell = 0.1f;      // units between two heights in a column
constexpr float kSteepest = 1.2f;  // units up or down per unit forward the submarine can manage
constexpr float kWater = 4.5f;     // units from the middle to the floor and to the ceiling
constexpr float kSpacing = 100;    // units between the copies of two segments under test

// Every segment of the endless scene, each copied in far from the others.
struct Track {
    Project project = Project::Load(DEEPWAKE_CONTENT_DIR);
    World world;
    TemplateLibrary templates{world, project};
    std::vector<GameObject*> segments;
    float step = 0;
    Vector2 hull;
    LayerMask rock = project.MaskOf({"Ground", "Obstacle"});
    LayerMask hazards = project.MaskOf({"Enemy"});

    Track() {
        world.project = &project;
        PhysicsWorld::Install(world, project);
        PlatformManager* manager = nullptr;
        for (GameObject* root : SceneLoader(world, project, templates).Build("scenes/Playing Endless.json")) {
            if (!manager) manager = root->GetComponent<PlatformManager>();
        }
        if (!manager) return;
        step = static_cast<float>(manager->step);
        std::vector<const GameObject*> all;
        for (const Ref<GameObject>& t : manager->Tutorials) all.push_back(t.get());
        for (const auto& group : manager->Levels) {
            for (const Ref<GameObject>& t : group.Platforms) all.push_back(t.get());
        }
        for (const GameObject* t : all) {
            float x = kSpacing * static_cast<float>(segments.size());
            segments.push_back(world.Instantiate(*t, Vector3{x, 0, 0}, 0));
        }
        // One frame, so that what starts hidden (a laser field's traps) is hidden.
        world.Frame(1.0f / 60);
        GameObject& sub = templates.Get("submarine");
        auto* box = sub.GetComponent<BoxCollider2D>();
        hull = {box->size.x * std::abs(sub.transform().localScale().x),
                box->size.y * std::abs(sub.transform().localScale().y)};
    }
    bool Open(float x, float y, LayerMask mask, QueryTriggers triggers) {
        return Physics2D::OverlapBox(world, {x, y}, hull, 0, mask, triggers) == nullptr;
    }
};

// Any segment follows any other: at both ends the water is open from floor
// to ceiling, free of rock and of hazards, and a submarine that enters at
// any height finds a way through the rock to the far end, given how steeply
// it can climb or dive.
TEST(EndlessSegmentTest, EverySegmentJoinsAnyOtherAndHasAWayThrough) {
    Track track;
    ASSERT_FALSE(track.segments.empty()) << "the endless scene's generator has segments";
    ASSERT_GT(track.step, 2 * kSeam);
    const float bottom = -kWater + track.hull.y / 2 + kCell, top = kWater - track.hull.y / 2 - kCell;
    const int cells = static_cast<int>((top - bottom) / kCell) + 1;
    auto heightOf = [&](int j) { return bottom + static_cast<float>(j) * kCell; };
    const int climb = static_cast<int>(kSteepest * kStep / kCell);

    for (GameObject* segment : track.segments) {
        const float origin = segment->transform().position().x;
        std::vector<char> reach(static_cast<std::size_t>(cells), 1);
        bool through = true;
        for (float dx = 0; dx <= track.step + 1e-3f && through; dx += kStep) {
            const float x = origin + dx;
            const bool seam = dx <= kSeam || dx >= track.step - kSeam;
            std::vector<char> open(static_cast<std::size_t>(cells)), next(static_cast<std::size_t>(cells), 0);
            for (int j = 0; j < cells; ++j) {
                const float y = heightOf(j);
                open[static_cast<std::size_t>(j)] = track.Open(x, y, track.rock, QueryTriggers::Ignore);
                if (seam) {
                    EXPECT_TRUE(open[static_cast<std::size_t>(j)] &&
                                track.Open(x, y, track.hazards, QueryTriggers::Hit))
                        << segment->name << ": something at (" << dx << ", " << y
                        << ") where it joins the next segment";
                }
            }
            for (int i = 0; i < cells; ++i) {
                if (!reach[static_cast<std::size_t>(i)]) continue;
                for (int dir : {-1, 1}) {
                    for (int j = i;
                         j >= 0 && j < cells && std::abs(j - i) <= climb && open[static_cast<std::size_t>(j)];
                         j += dir) {
                        next[static_cast<std::size_t>(j)] = 1;
                    }
                }
            }
            reach.swap(next);
            through = std::find(reach.begin(), reach.end(), 1) != reach.end();
            EXPECT_TRUE(through) << segment->name << ": no way on at " << dx;
        }
    }
}

}  // namespace
}  // namespace dw
