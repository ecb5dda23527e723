#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/World.hpp"
#include "engine/data/Project.hpp"
#include "engine/data/SceneLoader.hpp"
#include "engine/data/TemplateLibrary.hpp"
#include "flow/LevelManager.hpp"
#include "ui/QuickPlayMenu.hpp"

namespace dw {
namespace {

// The menu caps Play at its own count of levels: one the campaign does not
// have would start a play with no level in it, and a level left out could never be reached.
TEST(MenuContentTest, TheMenuCountsTheLevelsTheCampaignHas) {
    const Project project = Project::Load(DEEPWAKE_CONTENT_DIR);
    World world;
    world.project = &project;
    TemplateLibrary templates(world, project);
    SceneLoader loader(world, project, templates);
    const QuickPlayMenu* menu = nullptr;
    for (GameObject* root : loader.Build("scenes/Menu.json")) {
        if (!menu) menu = root->GetComponentInChildren<QuickPlayMenu>(true);
    }
    const LevelManager* levels = nullptr;
    for (GameObject* root : loader.Build("scenes/Playing Campaign.json")) {
        if (!levels) levels = root->GetComponentInChildren<LevelManager>(true);
    }
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(menu->levelCount, static_cast<int>(levels->Levels.size()));
}

}  // namespace
}  // namespace dw
