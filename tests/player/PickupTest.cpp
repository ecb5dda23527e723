/*
 * Plays pickups and reward boxes in a combat scene and reads the outcome from the session's
 * counters, the player's state, the effects and the objects left over. Pickups owns the scene and
 * places components; the item, facing and reward box fixtures build on it, and the seeded draws
 * build on the reward box. Tests fill in a component's fields after placing it and before running
 * a frame, because contact is found while frames run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "player/BigStar.hpp"
#include "player/ChangeSizeItem.hpp"
#include "player/Coin.hpp"
#include "player/GodmodeCollect.hpp"
#include "player/HealthItem.hpp"
#include "player/RewardedBox.hpp"
#include "player/ShieldCollect.hpp"
#include "support/CombatScene.hpp"

namespace dw {
namespace {

// The play is not started unless a test says so: the submarine stays at the
// origin, where a pickup placed on it is touched at the next fixed step.

struct Pickups : ::testing::Test {
    // Must stay the first member: the templates here and in derived fixtures are created from its
    // world during construction.
    test::CombatScene s;
    GameObject* sparkle = s.world().CreateStagedObject("Sparkle");  // pickup effect template

    template <class T>
    T* Place(Vector2 at, Vector2 size = {0.5f, 0.5f}) {
        return s.Box("Pickup", at, size, test::kPickupLayer)->AddComponent<T>();
    }
};

TEST_F(Pickups, ATouchedCoinCountsWithItsSoundAndEffect) {
    auto* coin = Place<Coin>({0.4f, 0});
    coin->add = 3;
    coin->sound = s.tone;
    coin->FX = sparkle;
    // Turns false once the object is destroyed. The raw coin pointer would dangle by then, so it
    // is not used after the frames.
    Ref<GameObject> gone = &coin->gameObject();
    // Two frames last 2/60 s, about 0.033 s, which is long enough for a fixed step of 0.02 s; a
    // single frame of 0.017 s could pass without one.
    s.Frame(2);
    EXPECT_EQ(s.scene.game->session.coins, 3);
    EXPECT_EQ(s.Effects(), 1u);
    EXPECT_EQ(s.Count("Sparkle"), 1);
    EXPECT_FALSE(gone);
}

TEST_F(Pickups, ACoinCollectedTwiceBeforeItIsRemovedCountsOnce) {
    // Placed away from the submarine, so the two direct calls are the only collecting. The worth
    // is left at its default of 1.
    auto* coin = Place<Coin>({5, 3});
    coin->FX = sparkle;
    coin->sound = s.tone;
    coin->Collect();
    coin->Collect();  // as the hull and the dash trigger both would
    s.Frame();
    EXPECT_EQ(s.scene.game->session.coins, 1);
    EXPECT_EQ(s.Effects(), 1u);
    EXPECT_EQ(s.Count("Sparkle"), 1);
}

TEST_F(Pickups, ABigStarAddsFiveCoinsAndAStarForTheSubmarineOnly) {
    auto* byRam = Place<BigStar>({0.75f, 0}, {0.1f, 0.1f});  // within the dash trigger, clear of the hull
    byRam->fx = sparkle;
    // Switched on by hand with no dash under way, so the star is touched by the trigger alone and
    // has to stay where it is.
    s.dashTrigger->SetActive(true);
    s.Frame(2);
    EXPECT_TRUE(byRam->gameObject().activeSelf());
    EXPECT_EQ(s.scene.game->session.stars, 0);

    auto* star = Place<BigStar>({0, 0});
    star->fx = sparkle;
    star->sound = s.tone;
    Ref<GameObject> gone = &star->gameObject();
    s.Frame(2);
    EXPECT_EQ(s.scene.game->session.coins, 5);
    EXPECT_EQ(s.scene.game->session.stars, 1);
    EXPECT_EQ(s.Effects(), 1u);
    EXPECT_EQ(s.Count("Sparkle"), 1);
    EXPECT_FALSE(gone);
}

// The item is made by a function because it has to be created in the running test's own scene,
// which does not exist yet when the table is built.
struct ItemCase {
    const char* name;
    std::function<StatusItem*(Pickups&)> place;
    std::function<void(Player&)> check;
};
void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

struct Items : Pickups, ::testing::WithParamInterface<ItemCase> {};

TEST_P(Items, TakeEffectOnceAndAreUsedUp) {
    const ItemCase& c = GetParam();
    // Below the maximum, so that the health case has something to restore.
    s.player->currentHealth = 80;
    StatusItem* item = c.place(*this);
    item->hitFX = sparkle;
    item->soundCollect = s.tone;
    Ref<GameObject> gone = &item->gameObject();
    s.Frame(2);
    c.check(*s.player);
    EXPECT_FALSE(gone);
    EXPECT_EQ(s.Effects(), 1u);
    EXPECT_EQ(s.Count("Sparkle"), 1);
}

const ItemCase kItems[] = {
    {"HealthUpToTheMaximum", [](Pickups& p) { return p.Place<HealthItem>({0, 0}); },
     [](Player& player) { EXPECT_FLOAT_EQ(player.currentHealth, 100); }},
    {"ShieldForSevenSeconds", [](Pickups& p) { return p.Place<ShieldCollect>({0, 0}); },
     [](Player& player) {
         EXPECT_TRUE(player.isUsingShield);
         // The countdown may already have run for two frames, about 0.033 s, which the tolerance
         // covers.
         EXPECT_NEAR(player.shieldTimerCounter, 7, 0.05f);
     }},
    {"GodModeForSevenSeconds", [](Pickups& p) { return p.Place<GodmodeCollect>({0, 0}); },
     [](Player& player) {
         EXPECT_TRUE(player.isUsingGodmode);
         EXPECT_FALSE(player.isUsingShield);
         EXPECT_NEAR(player.godTimerCounter, 7, 0.05f);
     }},
    {"HalfSize", [](Pickups& p) { return p.Place<ChangeSizeItem>({0, 0}); },
     [](Player& player) {
         EXPECT_FLOAT_EQ(player.transform().localScale().x, 0.5f);
         EXPECT_FLOAT_EQ(player.transform().localScale().y, 0.5f);
     }},
};
INSTANTIATE_TEST_SUITE_P(Pickups, Items, ::testing::ValuesIn(kItems),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pickups, AShieldItemTakenWhileShieldedIsUsedUpWithoutExtendingIt) {
    s.player->ActiveShield(3);
    s.Seconds(1);
    Ref<GameObject> gone = &Place<ShieldCollect>({0, 0})->gameObject();
    s.Frame(2);
    EXPECT_FALSE(gone);
    // Of the 3 s, 1 s and two frames are gone, which leaves about 1.967. Had the item restarted
    // the shield, this would be close to 7.
    EXPECT_NEAR(s.player->shieldTimerCounter, 2 - 2 / 60.0f, 0.05f);
    EXPECT_FLOAT_EQ(s.player->shieldTimer, 3);
}

struct FacingCase {
    const char* name;
    float velocityX;  // units per second
    float scaleX;
};
void PrintTo(const FacingCase& c, std::ostream* os) { *os << c.name; }

struct HealthFacing : Pickups, ::testing::WithParamInterface<FacingCase> {};

TEST_P(HealthFacing, FollowsItsDrift) {
    const FacingCase& c = GetParam();
    GameObject* o = s.world().CreateObject("Heart");
    o->transform().SetPosition({6, 3});
    // A scale other than 1 shows that facing changes only the sign of x: the size of 2 has to
    // survive, as 2 or -2.
    o->transform().SetLocalScale({2, 2, 1});
    auto* body = o->AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Kinematic;
    body->SetVelocity({c.velocityX, 0});
    o->AddComponent<HealthItem>();
    s.Seconds(0.5f);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, c.scaleX);
    EXPECT_FLOAT_EQ(o->transform().localScale().y, 2);
}

const FacingCase kFacings[] = {
    {"StandingStillFacesLeft", 0, -2},
    {"DriftingRightFacesRight", 1, 2},
    {"DriftingLeftFacesLeft", -1, -2},
};
INSTANTIATE_TEST_SUITE_P(Pickups, HealthFacing, ::testing::ValuesIn(kFacings),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Reward box -------------------------------------------------------------

struct RewardBox : Pickups {
    GameObject* gem = s.world().CreateStagedObject("Gem");
    GameObject* heart = s.world().CreateStagedObject("Heart");
    RewardedBox* box = nullptr;

    void PlaceBox(Vector2 at) {
        GameObject* o = s.world().CreateObject("Box");
        o->layer = test::kObstacleLayer;
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider2D>()->size = {0.8f, 0.8f};
        box = o->AddComponent<RewardedBox>();
        box->randomItem = {gem, heart};
        box->destroyFX = sparkle;
        box->sound = s.tone;
    }
    // The staged templates are not counted, so this is 0 until a box releases something.
    int Released() { return s.Count("Gem") + s.Count("Heart"); }
};

TEST_F(RewardBox, ARocketWithoutADashLeavesItShut) {
    PlaceBox({3, 0});
    box->gameObject().layer = test::kEnemyLayer;
    GameObject* o = s.world().Instantiate(*s.rocketTemplate, Vector3{0.6f, 0}, 0);
    o->GetComponent<Rocket>()->Init(Vector2::right(), 1, false, nullptr, false);
    s.Seconds(0.6f);
    // An inactive rocket proves that the hit took place; without it a shut box would show nothing.
    EXPECT_FALSE(o->activeSelf()) << "the rocket hit it";
    EXPECT_TRUE(box->gameObject().activeSelf());
    EXPECT_EQ(Released(), 0);
    EXPECT_EQ(s.Effects(), 0u);
}

TEST_F(RewardBox, TheDashBreaksItOpenOnceForOneItem) {
    s.dashTrigger->GetComponent<GiveDamage>()->damageOnce = false;  // it would hit the box every step
    PlaceBox({2.5f, 0});
    s.Play();
    s.scene.input.InjectButton("Dash", true);
    s.Frame();
    s.scene.input.InjectButton("Dash", false);
    s.Seconds(0.4f);
    // An opened box is deactivated and not destroyed, so the box pointer can still be read here.
    EXPECT_FALSE(box->gameObject().activeSelf());
    EXPECT_FALSE(box->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_EQ(Released(), 1);
    EXPECT_EQ(s.Count("Sparkle"), 1);
    EXPECT_EQ(s.Effects(), 2u) << "the dash and the box";
}

struct DrawCase {
    const char* name;
    std::uint64_t seed;
};
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

struct RewardDraw : RewardBox, ::testing::WithParamInterface<DrawCase> {};

TEST_P(RewardDraw, OneDrawOverTheWholeListEmptyEntriesIncluded) {
    const DrawCase& c = GetParam();
    PlaceBox({3, 0});
    box->randomItem = {gem, nullptr, heart};
    s.Play();
    s.scene.input.InjectButton("Dash", true);
    s.Frame();
    ASSERT_TRUE(s.player->isDogging);
    // A second generator with the same seed foretells the index the box will draw from its three
    // entries.
    Random expected(c.seed);
    const int pick = expected.Range(0, 3);
    // Seeded right before the hit, so that no other draw from the world's generator comes in
    // between.
    s.world().random.Seed(c.seed);
    box->TakeDamage(100, {}, s.dashTrigger);
    // The second hit must neither release another item nor draw again, even if the first draw
    // landed on the empty entry.
    box->TakeDamage(100, {}, s.dashTrigger);
    // A pick of 1 is the empty entry: both counts are then 0, and the box is used up all the same.
    EXPECT_EQ(s.Count("Gem"), pick == 0 ? 1 : 0);
    EXPECT_EQ(s.Count("Heart"), pick == 2 ? 1 : 0);
    EXPECT_FALSE(box->gameObject().activeSelf());
}

const DrawCase kDraws[] = {{"Seed1", 1}, {"Seed2", 2}, {"Seed3", 3}, {"Seed4", 4}, {"Seed5", 5}, {"Seed6", 6}};
INSTANTIATE_TEST_SUITE_P(Pickups, RewardDraw, ::testing::ValuesIn(kDraws),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
