/*
 * Checks how the player's choices decide what is built: the picked submarine's template or a
 * fallback, and the level being played. The first tests use hand-made templates in a world; the
 * campaign tests write a small content folder and load scenes through the SceneManager, which must
 * build the played level or refuse the load and keep the earlier scene. The level comes from
 * GlobalValue::levelPlaying, shared by the process, so it is set before a load or spawn and both
 * fixtures put it back to 1.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/ContentError.hpp"
#include "engine/data/SceneManager.hpp"
#include "engine/data/TemplateLibrary.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "session/CharacterHolder.hpp"
#include "session/GlobalValue.hpp"
#include "session/LevelManager.hpp"
#include "support/ContentFolder.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

struct Choice : ::testing::Test {
    // Folder, store and world are created in this order and destroyed in reverse, so the folder
    // outlasts the store opened on it.
    test::TempFolder folder;
    KeyValueStore store{folder.Path()};
    World world;
    Choice() { KeyValueStore::SetMain(&store); }
    ~Choice() override {
        KeyValueStore::SetMain(nullptr);
        GlobalValue::levelPlaying = 1;
    }
    // Makes a staged object to serve as a template. World::Find does not return staged objects,
    // which lets the tests look for a spawned copy by the template's own name.
    GameObject* Template(const std::string& name) {
        GameObject* t = world.CreateStagedObject(name);
        t->templateName = name;
        return t;
    }
};

TEST_F(Choice, PickedSubmarineOrTheFallback) {
    auto* holder = world.CreateObject("holder")->AddComponent<CharacterHolder>();
    GameObject* first = Template("sub_scout");
    GameObject* second = Template("sub_heavy");
    holder->Characters = {first, second};
    EXPECT_EQ(CharacterHolder::Instance, holder);
    EXPECT_EQ(holder->GetPickedCharacter(), first) << "nothing picked yet";
    // The pick is saved as an identity number, not as a position in Characters, so it has to be
    // taken from the template with IdentityOf.
    GlobalValue::CharacterPicked(CharacterHolder::IdentityOf(*second), true);
    EXPECT_EQ(holder->GetPickedCharacter(), second);
    GlobalValue::CharacterPicked(12345, true);
    EXPECT_EQ(holder->GetPickedCharacter(), first) << "an unknown pick falls back";
    EXPECT_NE(CharacterHolder::IdentityOf(*first), CharacterHolder::IdentityOf(*second));
    // A store without a pick reads 0, so a submarine with identity 0 would look picked before the
    // player chose one.
    EXPECT_NE(CharacterHolder::IdentityOf(*first), 0);
    world.Destroy(&holder->gameObject());
    // The check waits for a frame to carry out the destruction; the shared Instance must then be
    // null and not point at the destroyed holder.
    world.Frame(0.01f);
    EXPECT_EQ(CharacterHolder::Instance, nullptr);
}

TEST_F(Choice, SpawnLevelCopiesTheLevelBeingPlayedAndNothingBeyondTheTemplates) {
    auto* levels = world.CreateObject("levels")->AddComponent<LevelManager>();
    levels->Levels = {TemplateRef(*Template("level_1")), TemplateRef(*Template("level_2"))};
    // Levels are numbered from 1, so 2 means the second entry, Levels[1].
    GlobalValue::levelPlaying = 2;
    levels->SpawnLevel();
    EXPECT_NE(world.Find("level_2"), nullptr);
    EXPECT_EQ(world.Find("level_1"), nullptr);
    // With two templates set up, 0 lies just below the range, 3 just above it and 50 far beyond.
    // None of them may add an object to the world.
    for (int beyond : {0, 3, 50}) {
        GlobalValue::levelPlaying = beyond;
        std::size_t before = world.objectCount();
        levels->SpawnLevel();
        EXPECT_EQ(world.objectCount(), before) << "level " << beyond;
    }
}

// The campaign scene names every level; its load builds only the level to
// be played, so one broken level elsewhere costs nothing, and the played
// one's fault stops the load with the place in both files.
struct LevelLoadCase {
    const char* name;
    const char* levels;  // the level manager's list in the scene data
    int played;
    const char* error;  // "" when the scene loads
};
void PrintTo(const LevelLoadCase& c, std::ostream* os) { *os << c.name; }

class CampaignLoad : public ::testing::TestWithParam<LevelLoadCase> {
protected:
    ~CampaignLoad() override { GlobalValue::levelPlaying = 1; }
};

TEST_P(CampaignLoad, BuildsOnlyThePlayedLevelAndAFaultyOneKeepsTheSceneBefore) {
    const LevelLoadCase& c = GetParam();
    ContentFolder content;
    content.Write("templates/level_1.json", R"({"objects": [{"name": "level one"}]})");
    // The unknown key "colour" is this level's fault. No file is written for level_3, which gives
    // the table its missing level.
    content.Write("templates/level_2.json", R"({"objects": [{"name": "level two", "colour": 3}]})");
    content.Write("scenes/First.json", R"({"objects": [{"name": "menu marker"}]})");
    content.Write("scenes/Second.json", std::string(R"({"objects": [{"name": "Levels", "components": [
                                            {"type": "LevelManager", "Levels": )") + c.levels + "}]}]}");
    Project project = content.LoadProject();
    World world;
    TemplateLibrary templates{world, project};
    SceneManager& scenes = world.AddSystem<SceneManager>(world, project, templates);
    // The first scene is loaded so that a failed second load has something to keep.
    scenes.LoadNow("First");
    // Set before the second load, because the load itself uses this number to choose the level it
    // builds.
    GlobalValue::levelPlaying = c.played;
    if (*c.error == 0) {
        scenes.LoadNow("Second");
        auto* levels = world.FindObjectOfType<LevelManager>();
        ASSERT_NE(levels, nullptr);
        levels->SpawnLevel();
        EXPECT_NE(world.Find("level one"), nullptr);
        return;
    }
    try {
        scenes.LoadNow("Second");
        // ADD_FAILURE lets the test go on to the checks after the catch, where FAIL would return
        // at once.
        ADD_FAILURE() << "the scene loaded";
    } catch (const ContentError& e) {
        // Only a part of the message has to match, so a case can give just the piece that matters
        // to it.
        EXPECT_THAT(e.what(), ::testing::HasSubstr(c.error));
    }
    EXPECT_EQ(scenes.activeScene(), "First");
    EXPECT_NE(world.Find("menu marker"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<LevelManager>(), nullptr) << "nothing of the failed load is left";
}

// Messages count levels from 1 while JSON places count from 0, so "level 2" is the entry at
// /Levels/1. In the last case level 1 is played but the error points at /Levels/1: a name leading
// out of the templates folder stops the load even for a level that is not played, unlike a broken
// or missing file.
const LevelLoadCase kLevelLoads[] = {
    {"TheFirstLevelWhileTheSecondIsBrokenAndTheThirdMissing", R"(["level_1", "level_2", "level_3"])", 1, ""},
    {"ABrokenLevel", R"(["level_1", "level_2", "level_3"])", 2,
     "scenes/Second.json: /objects/0/components/0: level 2: templates/level_2.json: /objects/0/colour: unknown key"},
    {"AMissingLevelFile", R"(["level_1", "level_2", "level_3"])", 3,
     "scenes/Second.json: /objects/0/components/0: level 3: templates/level_3.json: cannot open"},
    {"BeyondTheList", R"(["level_1", "level_2", "level_3"])", 4, "level 4 has no level template (3 levels are set up)"},
    {"AnEmptyName", R"(["level_1", ""])", 2, "level 2 has no level template"},
    {"ANameOutOfTheTemplatesFolder", R"(["level_1", "../scenes/First"])", 1,
     "scenes/Second.json: /objects/0/components/0/Levels/1: cannot load"},
};
INSTANTIATE_TEST_SUITE_P(Levels, CampaignLoad, ::testing::ValuesIn(kLevelLoads),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
