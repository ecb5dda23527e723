#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/data/Project.hpp"
#include "engine/data/SceneLoader.hpp"
#include "engine/data/TemplateLibrary.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "session/LevelManager.hpp"
#include "scenery/ParallaxBackground.hpp"

namespace dw {
namespace {

struct Content {
    Project project = Project::Load(DEEPWAKE_CONTENT_DIR);
    World world;
    TemplateLibrary templates{world, project};
    Content() { world.project = &project; }
    std::vector<GameObject*> Scene(const std::string& name) {
        return SceneLoader(world, project, templates).Build("scenes/" + name + ".json");
    }
    // The campaign scene's list of levels.
    LevelManager* Campaign() {
        for (GameObject* root : Scene("Playing Campaign")) {
            if (auto* levels = root->GetComponent<LevelManager>()) return levels;
        }
        return nullptr;
    }
};

// A backdrop of at least three layers, each with a picture behind the level's
// own art, the far ones scrolling slower than the near ones.
void ExpectDepth(const std::vector<GameObject*>& roots) {
    const ParallaxBackground* parallax = nullptr;
    for (GameObject* root : roots) {
        if (!parallax) parallax = root->GetComponentInChildren<ParallaxBackground>(true);
    }
    ASSERT_NE(parallax, nullptr) << "no parallax backdrop";
    ASSERT_GE(parallax->Backgrounds.size(), 3u);
    // Starting at -1 lets the farthest layer stand still at speed 0. Speeds of 0, 0.2 and 0.5
    // pass, while two equal speeds fail.
    float last = -1;
    for (const BgTexture& layer : parallax->Backgrounds) {
        // An ASSERT, because the checks below read through this reference.
        ASSERT_TRUE(layer.Background);
        EXPECT_TRUE(layer.Background->sprite) << layer.Background->gameObject().name;
        EXPECT_LT(layer.Background->sortingLayer, 0) << "behind the level";
        EXPECT_GT(layer.speedBG, last) << "far layers first, each nearer one faster";
        last = layer.speedBG;
    }
}

class SceneBackdrop : public ::testing::TestWithParam<const char*> {};

TEST_P(SceneBackdrop, HasParallaxLayersInDepth) {
    Content c;
    ExpectDepth(c.Scene(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(PlayScenes, SceneBackdrop, ::testing::Values("Tutorial", "Playing Endless"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // Test names may not hold spaces, so "Playing Endless" becomes
                             // "PlayingEndless".
                             std::erase(name, ' ');
                             return name;
                         });

// The campaign scene has no backdrop of its own: each level brings its sea's.
TEST(CampaignBackdrop, EveryLevelBringsParallaxLayersInDepth) {
    Content c;
    LevelManager* levels = c.Campaign();
    ASSERT_NE(levels, nullptr);
    for (const TemplateRef& level : levels->Levels) {
        ASSERT_TRUE(level);
        SCOPED_TRACE(level.name());
        ExpectDepth({&level.Load(c.world)});
    }
}

// Each level copies its own landmarks in (the generator's motif_level_N, the
// levels made by hand too): art behind the sea's scenery that nothing
// collides with, and no two levels of a sea alike.
TEST(CampaignBackdrop, EveryLevelOfASeaHasLandmarksOfItsOwn) {
    Content c;
    LevelManager* levels = c.Campaign();
    ASSERT_NE(levels, nullptr);
    std::vector<std::set<std::string>> sea;
    for (std::size_t i = 0; i < levels->Levels.size(); ++i) {
        SCOPED_TRACE(levels->Levels[i].name());
        Transform* found = levels->Levels[i].Load(c.world).transform().Find("Motif");
        ASSERT_NE(found, nullptr) << "no landmarks";
        GameObject* motif = &found->gameObject();
        std::vector<SpriteRenderer*> art;
        motif->GetComponentsInChildren(art, true);
        ASSERT_FALSE(art.empty());
        std::set<std::string> look;
        for (SpriteRenderer* piece : art) {
            look.insert(piece->sprite.ToText());
            EXPECT_TRUE(piece->sprite) << piece->gameObject().name;
            EXPECT_TRUE(piece->sortingLayer < 0 || (piece->sortingLayer == 0 && piece->sortingOrder < -5))
                << piece->gameObject().name << " is not behind the scenery";
        }
        EXPECT_EQ(motif->GetComponentInChildren<Collider2D>(true), nullptr) << "landmarks are only to look at";
        if (i % 10 == 0) sea.clear();
        EXPECT_EQ(std::find(sea.begin(), sea.end(), look), sea.end()) << "looks like another level of its sea";
        sea.push_back(look);
    }
}

}  // namespace
}  // namespace dw
