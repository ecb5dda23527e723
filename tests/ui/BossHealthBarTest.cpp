/*
 * Follows a boss's health bar through one whole fight. The bar is hidden before the fight, then
 * appears with the boss's name, slides towards the new health after a hit and disappears after the
 * boss's defeat. The steps build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.hpp"
#include "support/BossScene.hpp"
#include "ui/BossHealthBar.hpp"

namespace dw {
namespace {

TEST(BossHealthBarTest, ShowsWhileTheFightRunsNamesTheBossAndGlidesToItsHealth) {
    test::BossScene s([](Submarine& b) { b.bossName = "boss.hermit"; });
    World& w = s.world;
    GameObject* holder = w.CreateStagedObject("Boss Bar");
    GameObject* panel = w.CreateStagedObject("Panel", holder);
    GameObject* bar = w.CreateStagedObject("Bar", panel);
    auto* name = w.CreateStagedObject("Name", panel)->AddComponent<Text>();
    auto* hud = holder->AddComponent<BossHealthBar>();
    hud->panel = panel;
    hud->bar = &bar->transform();
    hud->nameLabel = name;
    // The bar's references are filled in before it is woken.
    w.Awaken(*holder);
    s.Seconds(1);
    EXPECT_FALSE(panel->activeSelf()) << "no fight yet";

    s.boss->Play(true);
    s.Frame();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(name->key, "boss.hermit");
    EXPECT_FALSE(name->text.empty());
    EXPECT_FLOAT_EQ(bar->transform().localScale().x, 1);
    s.boss->TakeDamage(75, {}, nullptr);
    s.Frame();
    // 75 damage leaves a quarter of the health. One frame later the scale must lie strictly
    // between 0.25 and 1, which rules out both a jump and a bar that ignores the hit.
    float gliding = bar->transform().localScale().x;
    EXPECT_LT(gliding, 1);
    EXPECT_GT(gliding, 0.25f);
    s.Seconds(2);
    EXPECT_NEAR(bar->transform().localScale().x, 0.25f, 0.01f);

    // More than the quarter that is left, so this hit ends the fight.
    s.boss->TakeDamage(100, {}, nullptr);
    s.Seconds(2.1f);
    EXPECT_FALSE(panel->activeSelf()) << "the bar goes with the boss";
}

}  // namespace
}  // namespace dw
