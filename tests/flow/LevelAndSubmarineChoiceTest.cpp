/*
 * Checks which submarine and which level template are chosen from the stored pick and the level
 * number. Both choices go through global state, so the fixture installs its own store in a
 * temporary folder and puts the globals back afterwards.
 */
#include <gtest/gtest.h>

#include "engine/store/KeyValueStore.hpp"
#include "flow/CharacterHolder.hpp"
#include "flow/GlobalValue.hpp"
#include "flow/LevelManager.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

struct Choice : ::testing::Test {
    test::TempFolder folder;
    KeyValueStore store{folder.Path()};
    World world;
    Choice() { KeyValueStore::SetMain(&store); }
    // The main store pointer is cleared before the store itself is destroyed, and levelPlaying is
    // reset so that the next test doesn't inherit it.
    ~Choice() override {
        KeyValueStore::SetMain(nullptr);
        GlobalValue::levelPlaying = 1;
    }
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
    GlobalValue::CharacterPicked(CharacterHolder::IdentityOf(*second), true);
    EXPECT_EQ(holder->GetPickedCharacter(), second);
    GlobalValue::CharacterPicked(12345, true);
    EXPECT_EQ(holder->GetPickedCharacter(), first) << "an unknown pick falls back";
    EXPECT_NE(CharacterHolder::IdentityOf(*first), CharacterHolder::IdentityOf(*second));
    EXPECT_NE(CharacterHolder::IdentityOf(*first), 0);
    world.Destroy(&holder->gameObject());
    // Runs the frame that carries out the destruction, after which Instance must no longer point
    // at the holder.
    world.Frame(0.01f);
    EXPECT_EQ(CharacterHolder::Instance, nullptr);
}

TEST_F(Choice, SpawnLevelCopiesTheLevelBeingPlayedAndNothingBeyondTheTemplates) {
    auto* levels = world.CreateObject("levels")->AddComponent<LevelManager>();
    levels->Levels = {Template("level_1"), Template("level_2")};
    GlobalValue::levelPlaying = 2;
    levels->SpawnLevel();
    EXPECT_NE(world.Find("level_2"), nullptr);
    EXPECT_EQ(world.Find("level_1"), nullptr);
    // Two templates make 1 and 2 the valid levels, and these lie on both sides. Counting objects
    // catches a copy whatever its name.
    for (int beyond : {0, 3, 50}) {
        GlobalValue::levelPlaying = beyond;
        std::size_t before = world.objectCount();
        levels->SpawnLevel();
        EXPECT_EQ(world.objectCount(), before) << "level " << beyond;
    }
}

}  // namespace
}  // namespace dw
