#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/data/Project.hpp"
#include "engine/data/SceneLoader.hpp"
#include "engine/data/TemplateLibrary.hpp"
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
    float last = -1;
    for (const BgTexture& layer : parallax->Backgrounds) {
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
                             std::erase(name, ' ');
                             return name;
                         });

// The campaign scene has no backdrop of its own: each level brings its sea's.
TEST(CampaignBackdrop, EveryLevelBringsParallaxLayersInDepth) {
    Content c;
    LevelManager* levels = nullptr;
    for (GameObject* root : c.Scene("Playing Campaign")) {
        if (!levels) levels = root->GetComponent<LevelManager>();
    }
    ASSERT_NE(levels, nullptr);
    for (const TemplateRef& level : levels->Levels) {
        ASSERT_TRUE(level);
        SCOPED_TRACE(level.name());
        ExpectDepth({&level.Load(c.world)});
    }
}

}  // namespace
}  // namespace dw
