#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/data/SceneLoader.hpp"
#include "engine/data/TemplateLibrary.hpp"
#include "support/ContentFolder.hpp"

namespace dw {
namespace {

struct NumberCase {
    const char* name;
    const char* component;  // the component's JSON in the scene's one object
    const char* message;    // the error's text after the file name; empty: it loads
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class ContentNumbers : public ::testing::TestWithParam<NumberCase> {};

// Numbers that feed a count or a curve: past their range they overflowed a balance or stopped the game at an
// assert; now the loader names the file and the field.
TEST_P(ContentNumbers, OutOfRangeIsAContentErrorNamingTheField) {
    ContentFolder content;
    content.Write("scenes/level.json", std::string(R"({"objects": [{"name": "a", "components": [)") + GetParam().component + "]}]}");
    Project project = content.LoadProject();
    World world;
    TemplateLibrary templates(world, project);
    try {
        SceneLoader(world, project, templates).Build("scenes/level.json");
        EXPECT_STREQ(GetParam().message, "") << "loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("scenes/level.json: /objects/0/components/0: ") + GetParam().message);
    }
}

const NumberCase kNumbers[] = {
    {"CoinWorthTheMostAnIntHolds", R"({"type": "Coin", "add": 2147483647})", "add: expected 0 to 10000, got 2147483647"},
    {"CoinTakingCoins", R"({"type": "Coin", "add": -5})", "add: expected 0 to 10000, got -5"},
    {"CoinOfAFairWorth", R"({"type": "Coin", "add": 45})", ""},
    {"BigStarWorthTooMuch", R"({"type": "BigStar", "coin": 10001})", "coin: expected 0 to 10000, got 10001"},
    {"EaseTooSteepForItsNumbers", R"({"type": "MovingToPoints", "easeAmount": 16777217})",
     "easeAmount: expected 0 to 20, got 16777216"},
    {"EaseBelowZeroIsConstantSpeed", R"({"type": "MovingToPoints", "easeAmount": -3})", ""},
    {"APriceThatPaysThePlayer", R"({"type": "GameMode", "char2": -400})", "char2: expected 0 to 1000000000, got -400"},
};

INSTANTIATE_TEST_SUITE_P(Fields, ContentNumbers, ::testing::ValuesIn(kNumbers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
