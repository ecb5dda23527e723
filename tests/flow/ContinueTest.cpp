#include <gtest/gtest.h>

#include <cmath>

#include "enemies/LaserTrap.hpp"
#include "engine/physics/Physics2D.hpp"
#include "flow/GameManager.hpp"
#include "flow/SafePlace.hpp"
#include "player/Player.hpp"
#include "session/GemShop.hpp"
#include "session/GlobalValue.hpp"
#include "support/CombatScene.hpp"

namespace dw {
namespace {

constexpr int kPrice = 10;

struct ContinueScene : ::testing::Test {
    test::CombatScene combat;
    Player* player = combat.player;
    GameManager* game = combat.scene.game;

    ContinueScene() {
        GemShop::Use(GemPrices{kPrice, {}});
        combat.Play();
        combat.Seconds(2);
    }
    ~ContinueScene() override { GemShop::Use({}); }
    void Gems(int gems) { combat.scene.store.SetInt("NumberOfGems", gems); }
};

// Lost with the gems for it, the play may go on once: the gems are taken, the submarine comes back with full health
// behind a shield, clear of the rock that stands where it was shortly before, and the play runs again. A second
// loss offers nothing more.
TEST_F(ContinueScene, PaysOnceAndComesBackClearOfWhatStandsWhereItWas) {
    Gems(2 * kPrice + 3);
    const Vector3 before = player->transform().position();
    GameObject* rock = combat.Box("Rock", Vector2(before), {3, 3}, test::kGroundLayer);
    combat.Frame();
    player->TakeDamage(10000, {}, rock);
    ASSERT_TRUE(game->session.ContinueOffered());
    combat.Seconds(1);

    game->Continue();
    EXPECT_EQ(GlobalValue::Gems(), kPrice + 3);
    EXPECT_EQ(game->session.state, GameState::Playing);
    EXPECT_FALSE(player->isDead);
    EXPECT_TRUE(player->isPlaying);
    EXPECT_EQ(player->currentHealth, player->maxHealth);
    EXPECT_TRUE(player->isUsingShield);
    EXPECT_TRUE(SafePlace::Clear(combat.world(), *player, Vector2(player->transform().position())));
    EXPECT_FALSE(game->session.ContinueOffered());

    combat.Seconds(1);
    player->Dead();
    EXPECT_EQ(game->session.state, GameState::GameOver);
    EXPECT_FALSE(game->session.ContinueOffered()) << "once a play";
    game->Continue();
    EXPECT_TRUE(player->isDead);
    EXPECT_EQ(GlobalValue::Gems(), kPrice + 3);
}

// A laser of a field still running strikes along its line: the submarine comes back off it, though it was on
// that line before its end.
TEST_F(ContinueScene, ComesBackOffTheLineOfARunningLaser) {
    Gems(kPrice);
    const float line = player->transform().position().y;
    GameObject* laser = combat.world().CreateObject("Laser");
    laser->transform().SetPosition({player->transform().position().x, line});
    laser->AddComponent<LaserTrap>();
    combat.Seconds(1);
    player->Dead();
    game->Continue();
    ASSERT_FALSE(player->isDead);
    EXPECT_GE(std::fabs(player->transform().position().y - line), player->boundSize.y * 0.5f + SafePlace::kLaserRoom);
}

// Short of the price nothing is offered and nothing is taken.
TEST_F(ContinueScene, IsRefusedWithoutEnoughGems) {
    Gems(kPrice - 1);
    player->Dead();
    EXPECT_FALSE(game->session.ContinueOffered());
    game->Continue();
    EXPECT_TRUE(player->isDead);
    EXPECT_EQ(GlobalValue::Gems(), kPrice - 1);
}

}  // namespace
}  // namespace dw
