/*
 * Lets a play reach the gate of a campaign level and checks what gets settled. A running play is
 * won by the player, once, and the win switches Finish off; a rock in the gate or a play already
 * lost wins nothing.
 */
#include <gtest/gtest.h>

#include "support/PlayScene.hpp"

namespace dw {
namespace {

TEST(FinishTest, ThePlayerReachingTheGateWinsOnceAndCreditsTheCoins) {
    test::PlayScene scene(GAMETYPE::CAMPAIGN, 4);
    scene.game->session.coins = 7;
    scene.game->StartGame();
    scene.Seconds(3);
    EXPECT_EQ(scene.game->session.state, GameState::Success);
    // A new player's 200 coins plus this play's 7; a second credit would give 214.
    EXPECT_EQ(GlobalValue::SavedCoins(), 207);
    EXPECT_EQ(GlobalValue::LevelPass(), 1);
    EXPECT_FALSE(scene.gate->GetComponent<Finish>()->enabled());
    scene.Seconds(2);
    EXPECT_EQ(GlobalValue::SavedCoins(), 207);
}

TEST(FinishTest, OtherThingsPassAndALostPlayIsNotWon) {
    test::PlayScene scene(GAMETYPE::CAMPAIGN, 4);
    GameObject* rock = scene.world.CreateObject("rock");
    rock->transform().SetPosition({2, 0});
    rock->AddComponent<BoxCollider2D>();
    auto* body = rock->AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    body->SetVelocity({5, 0});
    scene.game->StartGame();
    scene.Frame(30);
    EXPECT_EQ(scene.game->session.state, GameState::Playing) << "a rock in the gate wins nothing";
    scene.game->GameOver();
    // Puts the player on the gate after the loss, where contact alone must not win.
    scene.player->transform().SetPosition({4, 0});
    scene.Frame(5);
    EXPECT_EQ(scene.game->session.state, GameState::GameOver);
    EXPECT_EQ(GlobalValue::LevelPass(), 0);
}

}  // namespace
}  // namespace dw
