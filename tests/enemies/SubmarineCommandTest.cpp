#include <gtest/gtest.h>

#include <ostream>

#include "enemies/SubmarineCommand.hpp"
#include "support/BossScene.hpp"

namespace dw {
namespace {

using test::BossScene;

enum class Visitor { Submarine, Rocket };

struct CommandCase {
    const char* name;
    bool playing;     // the play has started when the visitor arrives
    Visitor visitor;
    Vector2 area;     // where the command's area lies
    bool wakes;
};
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class Command : public ::testing::TestWithParam<CommandCase> {};

// The submarine starts at the origin and cruises right once the play starts;
// a rocket is placed inside the area.
TEST_P(Command, PutsTheBossToSleepAndWakesItForTheSubmarineDuringThePlay) {
    const CommandCase& c = GetParam();
    BossScene s(nullptr, false);
    auto* command = s.combat.Box("Command", c.area, {1, 1}, 0)->AddComponent<SubmarineCommand>();
    command->Target = s.boss;
    s.Frame();
    EXPECT_FALSE(s.boss->gameObject().activeSelf()) << "asleep from the first frame";
    if (c.playing) s.combat.Play();
    if (c.visitor == Visitor::Rocket) {
        s.world.Instantiate(*s.enemyRocket, Vector3(0, 4, 0), 0)->GetComponent<Rocket>()->Init({}, 0, false, nullptr, false);
    }
    s.Frame(3);
    // Arrived over the start panel: the play starting later does not wake it either.
    if (!c.playing) s.combat.Play();
    s.Seconds(1);
    EXPECT_EQ(s.boss->gameObject().activeSelf(), c.wakes);
    EXPECT_EQ(s.boss->getClose, c.wakes);
    EXPECT_EQ(GameManager::Instance->session.boss.get(), c.wakes ? s.boss : nullptr);
    EXPECT_EQ(command->allow, !c.wakes);
}

const CommandCase kCommands[] = {
    {"TheSubmarineDuringThePlayWakesIt", true, Visitor::Submarine, {2, 0}, true},
    {"TheSubmarineBeforeThePlaySleepsOn", false, Visitor::Submarine, {0, 0}, false},
    {"ARocketPassesUnnoticed", true, Visitor::Rocket, {0, 4}, false},
};
INSTANTIATE_TEST_SUITE_P(Boss, Command, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandTest, FiresOncePerPlay) {
    BossScene s(nullptr, false);
    auto* command = s.combat.Box("Command", {2, 0}, {1, 1}, 0)->AddComponent<SubmarineCommand>();
    command->Target = s.boss;
    s.Frame();
    s.combat.Play();
    s.Seconds(1);
    ASSERT_TRUE(s.boss->getClose);
    s.boss->GoBack();
    // Leaving and coming back into the area does not wake the withdrawn boss again.
    s.combat.player->transform().SetPosition({2, 3});
    s.Frame(2);
    s.combat.player->transform().SetPosition({2, 0});
    s.Frame(2);
    EXPECT_FALSE(s.boss->getClose);
}

}  // namespace
}  // namespace dw
