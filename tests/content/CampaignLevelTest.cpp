/*
 * Checks that each campaign level can be finished and its stars collected, without simulating any
 * movement. Campaign loads the real scene and takes from it the submarine's start, its hull size
 * and the layers that count as rock. The test then copies one level in and sweeps a grid of hull
 * positions towards the gate, carrying the set of reachable heights from one column to the next.
 * Open is the sweep's only question to the physics, so the verdict depends on the level's
 * colliders and on the constants below.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/LevelMusic.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Project.hpp"
#include "engine/data/SceneLoader.hpp"
#include "engine/data/TemplateLibrary.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "flow/Finish.hpp"
#include "player/BigStar.hpp"
#include "session/LevelManager.hpp"

namespace dw {
namespace {

constexpr int kLevels = 50;
constexpr int kLevelsPerSea = 10;
constexpr float kStep = 0.25f;      // units between two columns the check looks at
constexpr float kCell = 0.1f;       // units between two heights in a column
constexpr float kSteepest = 1.2f;   // units up or down per unit forward the submarine can manage
constexpr float kStarReach = 0.34f; // a big star's pickup radius

// The campaign scene with one level copied in, and the submarine's hull.
struct Campaign {
    // The order of these members matters: the world and the template library refer to what is
    // declared before them, and are destroyed first.
    Project project = Project::Load(DEEPWAKE_CONTENT_DIR);
    World world;
    TemplateLibrary templates{world, project};
    LevelManager* levels = nullptr;
    Vector2 hull;
    Vector2 start;
    LayerMask rock = 0;

    Campaign() {
        world.project = &project;
        PhysicsWorld::Install(world, project);
        for (GameObject* root : SceneLoader(world, project, templates).Build("scenes/Playing Campaign.json")) {
            if (!levels) levels = root->GetComponent<LevelManager>();
            if (root->templateName == "submarine") start = root->transform().position();
        }
        GameObject& sub = templates.Get("submarine");
        auto* box = sub.GetComponent<BoxCollider2D>();
        Vector3 scale = sub.transform().localScale();
        // A mirrored submarine has a negative scale; without abs its hull would get a negative
        // size.
        hull = {box->size.x * std::abs(scale.x), box->size.y * std::abs(scale.y)};
        rock = project.MaskOf({"Ground", "Obstacle"});
    }
    bool Open(float x, float y) {
        // Trigger colliders are left out, so an area that merely detects the submarine does not
        // count as rock.
        return Physics2D::OverlapBox(world, {x, y}, hull, 0, rock, QueryTriggers::Ignore) == nullptr;
    }
};

class CampaignLevel : public ::testing::TestWithParam<int> {};

// Walks the level column by column from the submarine's start to the gate,
// keeping every height the hull can be at without touching rock, given how
// steeply it can climb or dive on the way; each big star must lie within
// reach of one of them.
TEST_P(CampaignLevel, HasItsGateAndThreeBigStarsWithinReach) {
    const int number = GetParam();
    Campaign c;
    ASSERT_NE(c.levels, nullptr);
    // The test cases are generated from kLevels, so a level added without raising it would go
    // unchecked if the counts were not compared.
    ASSERT_EQ(static_cast<int>(c.levels->Levels.size()), kLevels);
    const TemplateRef& level = c.levels->Levels[static_cast<std::size_t>(number - 1)];
    ASSERT_TRUE(level) << "no template for level " << number;
    // Placed at the origin, so the level's positions share coordinates with the submarine's start.
    GameObject* copy = c.world.Instantiate(level.Load(c.world), Vector3{0, 0, 0}, 0);

    auto* gate = copy->GetComponentInChildren<Finish>();
    ASSERT_NE(gate, nullptr) << "a campaign level ends at a finish gate";
    std::vector<BigStar*> stars;
    copy->GetComponentsInChildren(stars);
    ASSERT_EQ(stars.size(), 3u) << "three big stars";

    auto* music = copy->GetComponent<LevelMusic>();
    ASSERT_NE(music, nullptr) << "a level plays its sea's music";
    // Levels count from 1, hence the shift before dividing: level 10 gives 9 / 10 + 1 = 1 and
    // level 11 gives 10 / 10 + 1 = 2.
    EXPECT_EQ(music->music.ToText(), "music_sea" + std::to_string((number - 1) / kLevelsPerSea + 1) + ".ogg");

    // Heights are those of the hull's centre, kept half a hull inside the range from -5 to 5. A
    // hull 1 unit high would range from -4.5 to 4.5, which makes 91 cells.
    const float bottom = -5 + c.hull.y / 2, top = 5 - c.hull.y / 2;
    const int cells = static_cast<int>((top - bottom) / kCell) + 1;
    auto heightOf = [&](int j) { return bottom + j * kCell; };
    std::vector<char> reach(static_cast<std::size_t>(cells), 0);
    int startCell = static_cast<int>(std::lround((c.start.y - bottom) / kCell));
    ASSERT_TRUE(c.Open(c.start.x, heightOf(startCell))) << "the submarine starts inside rock";
    reach[static_cast<std::size_t>(startCell)] = 1;

    // Cells the submarine can rise or sink between two columns: 1.2 * 0.25 / 0.1 = 3.
    const int climb = static_cast<int>(kSteepest * kStep / kCell);
    std::vector<bool> found(stars.size(), false);
    const float gateX = gate->transform().position().x;
    for (float x = c.start.x + kStep; x <= gateX; x += kStep) {
        std::vector<char> open(static_cast<std::size_t>(cells)), next(static_cast<std::size_t>(cells), 0);
        for (int j = 0; j < cells; ++j) open[static_cast<std::size_t>(j)] = c.Open(x, heightOf(j));
        bool any = false;
        for (int i = 0; i < cells; ++i) {
            if (!reach[static_cast<std::size_t>(i)]) continue;
            for (int dir : {-1, 1}) {
                // Spreads from the old height up and down in the new column and stops at the first
                // blocked cell, so the path cannot jump through rock to a gap beyond it. From cell
                // 10 with cell 12 blocked, it reaches 11 upwards and 7 downwards. If cell 10
                // itself is blocked here, it reaches nothing.
                for (int j = i; j >= 0 && j < cells && std::abs(j - i) <= climb && open[static_cast<std::size_t>(j)]; j += dir) {
                    next[static_cast<std::size_t>(j)] = 1;
                    any = true;
                }
            }
        }
        ASSERT_TRUE(any) << "no way on at x = " << x;
        // From here on reach describes the column at x, which the star check below relies on.
        reach.swap(next);
        for (std::size_t s = 0; s < stars.size(); ++s) {
            Vector2 at = stars[s]->transform().position();
            // A star is tested against the columns at most half a step, 0.125 units, away from it.
            if (found[s] || std::fabs(at.x - x) > kStep / 2) continue;
            for (int j = 0; j < cells && !found[s]; ++j) {
                // The pickup radius is measured from the hull's edge, so half its height is added:
                // a hull 1 unit high reaches 0.34 + 0.5 = 0.84 from its centre.
                found[s] = reach[static_cast<std::size_t>(j)] && std::fabs(heightOf(j) - at.y) <= kStarReach + c.hull.y / 2;
            }
        }
    }
    for (std::size_t s = 0; s < stars.size(); ++s) {
        Vector2 at = stars[s]->transform().position();
        EXPECT_TRUE(found[s]) << "the big star at (" << at.x << ", " << at.y << ") is out of reach";
    }
}

// Range leaves out its end, so kLevels + 1 is needed to include level 50.
INSTANTIATE_TEST_SUITE_P(Campaign, CampaignLevel, ::testing::Range(1, kLevels + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace dw
