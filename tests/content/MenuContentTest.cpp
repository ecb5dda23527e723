#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/World.hpp"
#include "engine/data/Project.hpp"
#include "engine/data/SceneLoader.hpp"
#include "engine/data/TemplateLibrary.hpp"
#include "enemies/Submarine.hpp"
#include "session/CampaignLevels.hpp"
#include "session/CharacterHolder.hpp"
#include "session/LevelManager.hpp"
#include "ui/Level.hpp"
#include "ui/ShopItems_Submarine.hpp"

namespace dw {
namespace {

struct ShippedContent {
    Project project = Project::Load(DEEPWAKE_CONTENT_DIR);
    World world;
    TemplateLibrary templates{world, project};
    SceneLoader loader{world, project, templates};
    ShippedContent() { world.project = &project; }

    template <class T>
    std::vector<T*> In(const char* scene) {
        std::vector<T*> found;
        for (GameObject* root : loader.Build(std::string("scenes/") + scene + ".json")) root->GetComponentsInChildren(found, true);
        return found;
    }
};

// The map counts the levels there are from the level templates, and the
// campaign plays them from its own list: the two must be the same levels
// in the same order, or a level on the map would start another one.
TEST(MenuContentTest, TheCampaignListsEveryLevelTemplateInOrder) {
    ShippedContent c;
    std::vector<LevelManager*> managers = c.In<LevelManager>("Playing Campaign");
    ASSERT_EQ(managers.size(), 1u);
    const std::vector<TemplateRef>& levels = managers[0]->Levels;
    ASSERT_EQ(static_cast<int>(levels.size()), CampaignLevels::Count(c.project.contentDir));
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i].name(), "level_" + std::to_string(i + 1));
}

// Every level of the campaign has its button, once, and the holder plays
// exactly the submarines the shop sells (so a bought one is the one played).
TEST(MenuContentTest, TheMenuHasEveryLevelButtonAndSellsTheHeldSubmarines) {
    ShippedContent c;
    std::set<int> ids;
    for (const Level* level : c.In<Level>("Menu")) EXPECT_TRUE(ids.insert(level->ID).second) << level->ID;
    EXPECT_EQ(ids.size(), 50u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 50);

    std::vector<CharacterHolder*> holders = c.In<CharacterHolder>("Menu");
    ASSERT_EQ(holders.size(), 1u);
    std::set<std::string> held;
    for (const Ref<GameObject>& t : holders[0]->Characters) held.insert(t->templateName);
    std::set<std::string> sold;
    int defaults = 0;
    for (const ShopItems_Submarine* entry : c.In<ShopItems_Submarine>("Menu")) {
        sold.insert(entry->CharacterTemplate->templateName);
        defaults += entry->unlockDefault ? 1 : 0;
    }
    EXPECT_EQ(sold, held);
    EXPECT_EQ(sold.size(), 3u);
    EXPECT_EQ(defaults, 1);
    EXPECT_EQ(holders[0]->Characters[0]->templateName, "submarine") << "the fallback is the submarine owned from the start";
}

// The map marks a boss level by its button's data: it must be exactly the
// levels whose template brings a boss, or a player is warned of a fight
// that never comes (or meets one unwarned).
TEST(MenuContentTest, TheMapMarksExactlyTheLevelsWithABoss) {
    ShippedContent c;
    for (const Level* level : c.In<Level>("Menu")) {
        std::vector<Submarine*> bosses;
        c.templates.Get("level_" + std::to_string(level->ID)).GetComponentsInChildren(bosses, true);
        EXPECT_EQ(level->boss, !bosses.empty()) << "level " << level->ID;
        EXPECT_TRUE(level->bossMark) << "level " << level->ID;
    }
}

}  // namespace
}  // namespace dw
