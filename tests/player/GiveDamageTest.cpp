/*
 * Checks how a damaging trigger treats the submarine and rockets. The table keeps the submarine
 * inside the trigger for some seconds and compares its remaining health, with single or repeated
 * damage and with or without a blink. The last test sends a rocket into a hazard set apart from
 * the submarine.
 */
#include <gtest/gtest.h>

#include "support/CombatScene.hpp"

namespace dw {
namespace {

struct ContactCase {
    const char* name;
    bool damageOnce;
    bool blink;  // the submarine has a sprite to blink with
    int damage;
    float seconds;
    float healthAfter;
    float slack;  // a fixed step either way
};
void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }

class ContactDamage : public ::testing::TestWithParam<ContactCase> {};

// The submarine sits inside the trigger the whole time (the play is not started, so it stays put).
TEST_P(ContactDamage, HitsOnEntryOrEveryFixedStep) {
    const ContactCase& c = GetParam();
    test::CombatScene s;
    // Without a sprite there is no blink, and so no pause between hits.
    if (!c.blink) s.player->playerImage = nullptr;
    GameObject* hazard = s.Box("Hazard", {0, 0}, {2, 2}, test::kObstacleLayer);
    auto* give = hazard->AddComponent<GiveDamage>();
    give->Damage = c.damage;
    give->damageOnce = c.damageOnce;
    s.Seconds(c.seconds);
    EXPECT_NEAR(s.player->currentHealth, c.healthAfter, c.slack);
}

// Health starts at 100. One hit of 20 leaves 80; with the blink, three seconds allow two hits and
// leave 60. Without it a hit of 1 lands each fixed step, about 50 in a second, and the slack of
// 1.5 allows for one step more or less.
const ContactCase kContacts[] = {
    {"OnceMeansOneHitHoweverLongItStays", true, true, 20, 3, 80, 0},
    {"EveryStepIsSpacedOutByTheBlink", false, true, 20, 3, 60, 0},
    {"WithoutABlinkEveryFixedStepHurts", false, false, 1, 1, 50, 1.5f},
};
INSTANTIATE_TEST_SUITE_P(GiveDamage, ContactDamage, ::testing::ValuesIn(kContacts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GiveDamageTest, SwitchesOffARocketOnAnyLayer) {
    test::CombatScene s;
    // Layer 0 instead of the obstacle layer used above: the rocket has to stop here too. The box's
    // near face is at x 2.5, in line with the rocket's path at y 3.
    GameObject* hazard = s.Box("Hazard", {3, 3}, {1, 1}, 0);
    hazard->AddComponent<GiveDamage>()->damageOnce = true;
    GameObject* o = s.world().Instantiate(*s.rocketTemplate, Vector3{0, 3}, 0);
    o->GetComponent<Rocket>()->Init(Vector2::right(), 1, false, nullptr, false);
    s.Seconds(0.6f);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_LT(o->transform().position().x, 3) << "stopped where it met the hazard";
    EXPECT_FLOAT_EQ(s.player->currentHealth, 100);
}

}  // namespace
}  // namespace dw
