#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "enemies/BossAttack.hpp"
#include "enemies/BossCharge.hpp"
#include "enemies/BossGapWall.hpp"
#include "enemies/BossLaneSweep.hpp"
#include "enemies/BossShield.hpp"
#include "enemies/ObstacleDamage.hpp"
#include "enemies/Submarine.hpp"
#include "engine/data/Project.hpp"
#include "engine/data/TemplateLibrary.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "session/SoundCues.hpp"
#include "support/CombatScene.hpp"

namespace dw {
namespace {

using enum POS;

// A campaign play with one of the shipped bosses, copied from its template
// 20 units ahead of the submarine, which waits at the camera's centre. The
// boss keeps only the orders of its own attack (so no beam or volley is
// mistaken for it) unless told otherwise.
struct ShippedBoss {
    Project project = Project::Load(DEEPWAKE_CONTENT_DIR);
    test::CombatScene combat{GAMETYPE::CAMPAIGN};
    World& world = combat.world();
    TemplateLibrary templates{world, project};
    Submarine* boss = nullptr;
    BossAttack* attack = nullptr;

    explicit ShippedBoss(const std::string& name, bool ownOrdersOnly = true) {
        world.project = &project;
        GameObject* copy = world.Instantiate(templates.Get(name), Vector3{20, 0, 0}, 0);
        boss = copy->GetComponent<Submarine>();
        attack = copy->GetComponent<BossAttack>();
        if (ownOrdersOnly) {
            std::erase_if(boss->attackOrders, [this](const AttackOrder& o) { return o.attackType != attack->Kind(); });
        }
        combat.Play();
    }
    void Frame() { combat.Frame(); }
    double Now() const { return world.time.time(); }
    // Something of the boss's own strike can hurt now: a damage zone under the
    // boss other than its beam, a mine it laid, or a rocket it fired.
    bool Hurts() const {
        std::vector<GiveDamage*> zones;
        boss->gameObject().GetComponentsInChildren(zones);
        for (GiveDamage* zone : zones) {
            if (zone->gameObject().name != "Damage") return true;
        }
        for (GameObject* o : world.roots()) {
            if (o->staged() || !o->activeSelf()) continue;
            if (o->GetComponent<ObstacleDamage>() || o->GetComponent<Rocket>()) return true;
        }
        return false;
    }
    // The strike's tell shows: its sign, or the announced part of a lane.
    bool Told() const {
        if (attack->tell && attack->tell->activeInHierarchy()) return true;
        auto shown = [](const std::vector<SweepBand>& bands) {
            for (const SweepBand& b : bands) {
                if (b.tell && b.tell->activeInHierarchy()) return true;
            }
            return false;
        };
        if (auto* sweep = dynamic_cast<BossLaneSweep*>(attack)) return shown(sweep->bands);
        if (auto* wall = dynamic_cast<BossGapWall*>(attack)) return shown(wall->pieces);
        return false;
    }
};

struct TellCase {
    const char* name;
    const char* boss;
    AttackType kind;
    POS lane;  // the lane struck at
};
void PrintTo(const TellCase& c, std::ostream* os) { *os << c.name; }

class OwnAttack : public ::testing::TestWithParam<TellCase> {};

// From its tell to the first moment it can hurt at least 0.6 s pass, as
// tuned in the template; the tell's sound is marked for the eye at the same
// moment; and it does hurt a submarine that stays put in the middle, level
// with the boss, which holds its height and is struck through.
TEST_P(OwnAttack, IsToldAtLeastSixTenthsOfASecondBeforeItHurts) {
    const TellCase& c = GetParam();
    SoundCues::Clear();
    ShippedBoss s(c.boss);
    ASSERT_NE(s.attack, nullptr);
    ASSERT_EQ(s.attack->Kind(), c.kind);
    ASSERT_FALSE(s.boss->attackOrders.empty());
    const AttackOrder order = s.boss->attackOrders[0];
    s.boss->attackOrders.clear();
    s.boss->firstShowPos = Submarine::FirstShowPosition::Middle;
    s.boss->SetFistPosition();
    s.boss->movingYSpeed = 0;
    s.boss->Play(true);
    for (int i = 0; i < 60; ++i) s.Frame();
    s.attack->Strike(*s.boss, order, c.lane);
    double told = -1, hurts = -1;
    for (int i = 0; i < 60 * 20 && hurts < 0; ++i) {
        s.Frame();
        if (told < 0 && s.Told()) told = s.Now();
        if (hurts < 0 && s.Hurts()) hurts = s.Now();
    }
    ASSERT_GE(told, 0) << "never told";
    ASSERT_GE(hurts, 0) << "never struck";
    EXPECT_GE(s.attack->tellSeconds, 0.6f);
    EXPECT_GE(hurts - told, s.attack->tellSeconds - 1.0 / 60);
    bool cued = false;
    for (const SoundCues::Raised& r : SoundCues::Recent())
        cued = cued || (r.cue == SoundCue::BossAttack && std::abs(r.time - told) <= 1.0 / 30);
    EXPECT_TRUE(cued) << "no boss attack cue with the tell";
    for (int i = 0; i < 60 * 6; ++i) s.Frame();
    EXPECT_LT(s.combat.player->currentHealth, s.combat.player->maxHealth) << "the strike met the waiting submarine";
}

const TellCase kTells[] = {
    {"HermitMinesFallAfterTheHatchGlows", "boss_hermit", AttackType::Mines, Middle},
    {"MantisChargesAfterItsWindUp", "boss_mantis", AttackType::Charge, Middle},
    {"WardenClosesALaneAfterItFrosts", "boss_warden", AttackType::Sweep, Middle},
    {"BastionShellBurstsAfterItGlows", "boss_bastion", AttackType::Shield, Middle},
    {"AnglerWallMovesAfterItForms", "boss_angler", AttackType::Wall, Up},
};
INSTANTIATE_TEST_SUITE_P(Bosses, OwnAttack, ::testing::ValuesIn(kTells),
                         [](const auto& info) { return std::string(info.param.name); });

struct PhaseCase {
    const char* name;
    const char* boss;
};
void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }

class SecondPhase : public ::testing::TestWithParam<PhaseCase> {};

std::vector<AttackType> Kinds(const std::vector<AttackOrder>& orders) {
    std::vector<AttackType> kinds;
    for (const AttackOrder& o : orders) kinds.push_back(o.attackType);
    return kinds;
}

// Below half its health the boss takes its second phase's orders, from the
// first, and keeps its own attack among them.
TEST_P(SecondPhase, BeginsBelowHalfHealthWithOtherOrders) {
    ShippedBoss s(GetParam().boss, false);
    const std::vector<AttackOrder> second = s.boss->secondPhaseOrders;
    ASSERT_FALSE(second.empty());
    EXPECT_NE(Kinds(second), Kinds(s.boss->attackOrders)) << "the pattern changes";
    EXPECT_NE(std::find(Kinds(second).begin(), Kinds(second).end(), s.attack->Kind()), Kinds(second).end());
    EXPECT_FALSE(s.boss->bossName.empty());
    s.boss->Play(true);
    s.Frame();
    const float half = s.boss->maxHealth / 2;
    s.boss->TakeDamage(static_cast<int>(half) - 1, {}, nullptr);
    EXPECT_FALSE(s.boss->secondPhase) << "just above half";
    for (int i = 0; i < 150; ++i) s.Frame();  // past the blink
    s.attack->Cancel();                       // a shell up would take the hit
    s.boss->TakeDamage(2, {}, nullptr);
    EXPECT_TRUE(s.boss->secondPhase);
    EXPECT_EQ(Kinds(s.boss->attackOrders), Kinds(second));
    EXPECT_EQ(s.boss->currentOrder, 0);
    EXPECT_EQ(s.boss->currentPOScounter, 0);
}

const PhaseCase kPhases[] = {
    {"BrassHermit", "boss_hermit"},    {"ReefMantis", "boss_mantis"},   {"RimeWarden", "boss_warden"},
    {"CinderBastion", "boss_bastion"}, {"HollowAngler", "boss_angler"},
};
INSTANTIATE_TEST_SUITE_P(Bosses, SecondPhase, ::testing::ValuesIn(kPhases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BossAttackTest, EveryBossHasAnAttackNoOtherBossHas) {
    std::set<AttackType> kinds;
    for (const PhaseCase& c : kPhases) {
        ShippedBoss s(c.boss);
        ASSERT_NE(s.attack, nullptr) << c.boss;
        EXPECT_TRUE(kinds.insert(s.attack->Kind()).second) << c.boss << " shares its attack";
    }
}

// Each boss fires its own beam and raises its own side signs, in its sea's style.
TEST(BossAttackTest, EveryBossHasItsOwnBeamAndSideSigns) {
    std::set<std::string> looks;
    for (const PhaseCase& c : kPhases) {
        ShippedBoss s(c.boss);
        ASSERT_TRUE(s.boss->Laser && s.boss->WarningL && s.boss->WarningR) << c.boss;
        const std::string beam = s.boss->Laser->controller.ToText();
        const std::string left = s.boss->WarningL->GetComponent<SpriteRenderer>()->sprite.ToText();
        const std::string right = s.boss->WarningR->GetComponent<SpriteRenderer>()->sprite.ToText();
        EXPECT_EQ(left, right) << c.boss;
        EXPECT_TRUE(looks.insert(beam).second) << c.boss << " shares its beam " << beam;
        EXPECT_TRUE(looks.insert(left).second) << c.boss << " shares its side sign " << left;
    }
}

class BossSounds : public ::testing::TestWithParam<PhaseCase> {};

// The boss waits on the right of the view: its show-up, its tells and its
// strikes are heard from the right, as every effect of the play is heard
// from where it happens.
TEST_P(BossSounds, ComeFromItsSideOfTheScreen) {
    ShippedBoss s(GetParam().boss, false);
    s.boss->Play(true);
    std::vector<float> pans;
    for (int i = 0; i < 60 * 4; ++i) {
        s.Frame();
        for (const auto& voice : s.combat.audio->Voices(*SoundManager::Instance->effectsSource())) pans.push_back(voice.pan);
        if (i == 60) s.boss->TakeDamage(1, {}, nullptr);
    }
    ASSERT_FALSE(pans.empty());
    for (float pan : pans) EXPECT_GT(pan, 0.2f);
}
INSTANTIATE_TEST_SUITE_P(Bosses, BossSounds, ::testing::ValuesIn(kPhases),
                         [](const auto& info) { return std::string(info.param.name); });

// The warden closes the lanes one at a time, away from the lane it struck at.
TEST(BossAttackTest, TheSweepClosesTheLanesInTurn) {
    ShippedBoss s("boss_warden");
    s.boss->attackOrders[0].AttackPosition = {{Up}};
    s.boss->Play(true);
    auto* sweep = dynamic_cast<BossLaneSweep*>(s.attack);
    std::vector<POS> closed;
    for (int i = 0; i < 60 * 15; ++i) {
        s.Frame();
        int live = 0;
        for (const SweepBand& band : sweep->bands) {
            if (!band.live->activeSelf()) continue;
            ++live;
            if (closed.empty() || closed.back() != band.lane) closed.push_back(band.lane);
        }
        ASSERT_LE(live, 1) << "one lane at a time";
    }
    ASSERT_GE(closed.size(), 3u);
    EXPECT_EQ(std::vector<POS>(closed.begin(), closed.begin() + 3), (std::vector<POS>{Up, Middle, Down}));
}

// The bastion's shell stops rockets; a dash breaks it and hurts the boss.
TEST(BossAttackTest, OnlyADashBreaksTheShell) {
    ShippedBoss s("boss_bastion");
    s.boss->Play(true);
    auto* shell = dynamic_cast<BossShield*>(s.attack);
    for (int i = 0; i < 60 * 15 && !shell->Up(); ++i) s.Frame();
    ASSERT_TRUE(shell->Up());
    const float full = s.boss->currentHealth;
    s.boss->TakeDamage(100, {}, s.combat.rocketTemplate);
    EXPECT_EQ(s.boss->currentHealth, full);
    EXPECT_TRUE(shell->Up());
    s.boss->TakeDamage(100, {}, s.combat.dashTrigger);
    EXPECT_FALSE(shell->Up());
    EXPECT_EQ(s.boss->currentHealth, full - 100);
}

// The angler's wall forms open in the lane struck at, then crosses the screen and is gone.
TEST(BossAttackTest, TheWallLeavesItsGapOpenAndCrossesTheScreen) {
    ShippedBoss s("boss_angler");
    s.boss->attackOrders[0].AttackPosition = {{Down}};
    s.boss->Play(true);
    auto* wall = dynamic_cast<BossGapWall*>(s.attack);
    for (int i = 0; i < 60 * 15 && !wall->Striking(); ++i) s.Frame();
    ASSERT_TRUE(wall->Striking());
    EXPECT_EQ(wall->Gap(), Down);
    bool crossed = false;
    for (int i = 0; i < 60 * 10 && wall->Striking(); ++i) {
        s.Frame();
        for (const SweepBand& piece : wall->pieces) {
            if (piece.lane == Down) {
                EXPECT_FALSE(piece.live->activeSelf() || piece.tell->activeSelf());
            }
        }
        crossed = crossed || wall->Offset() > 0;
    }
    EXPECT_TRUE(crossed) << "it passed the camera's centre";
    EXPECT_FALSE(wall->Striking());
}

}  // namespace
}  // namespace dw
