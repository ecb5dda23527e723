/*
 * Plays small JSON state machines on an object in a World and checks the state, scale, tint,
 * sprite and events that come out. Rig puts the animator beside a renderer and a listener; tests
 * then alternate between setting inputs and running frames, because results are read after the
 * world has advanced. The transition and tween tests share kMachine, so a duration or threshold
 * changed there moves their expected results. The last suite parses bad definitions and compares
 * the place named by the error.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/World.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "render/TestArt.hpp"
#include "support/HeadlessPlatform.hpp"

namespace dw {
namespace {

// idle loops for 1 s; attack and hurt play once (0.5 s, 0.2 s); dead is instant.
constexpr const char* kMachine = R"({
  "default": "idle",
  "parameters": { "health": 1 },
  "states": [
    { "name": "idle", "tweens": [ { "property": "scale", "from": [1, 1], "to": [1, 1], "duration": 1 } ] },
    { "name": "attack", "loop": false, "onEnter": ["AttackBegun"], "onEnd": ["AttackDone"],
      "tweens": [ { "property": "scale", "from": [1, 1], "to": [2, 3], "duration": 0.5, "smooth": false } ] },
    { "name": "hurt", "loop": false, "tweens": [ { "property": "color", "from": [1, 0, 0, 1], "to": [1, 0, 0, 1], "duration": 0.2 } ] },
    { "name": "dead", "loop": false }
  ],
  "transitions": [
    { "from": "idle", "to": "attack", "trigger": "attack" },
    { "from": "attack", "to": "idle", "atEnd": true },
    { "from": "*", "to": "hurt", "when": [ ["health", "<", 0.3] ] },
    { "from": "*", "to": "dead", "trigger": "die" },
    { "from": "hurt", "to": "idle", "atEnd": true, "when": [ ["health", ">", 0.3] ] }
  ]
})";

// Counts the start- and end-of-state events the machine sends.
class AttackListener : public Behaviour {
public:
    int begun = 0;
    int done = 0;
    void AttackBegun() { ++begun; }
    void AttackDone() { ++done; }
    // The names bound here must match the strings under onEnter and onEnd in kMachine, which is
    // how the events reach these methods.
    static void Reflect(TypeBuilder<AttackListener>& t) {
        t.Method("AttackBegun", &AttackListener::AttackBegun).Method("AttackDone", &AttackListener::AttackDone);
    }
};

struct Rig {
    // No frame runs here, so a test can still set the scale, speed, triggers or floats before the
    // first one.
    Rig() {
        GameObject* o = world.CreateObject("Animated");
        renderer = o->AddComponent<SpriteRenderer>();
        listener = o->AddComponent<AttackListener>();
        animator = o->AddComponent<Animator>();
        animator->controller = AnimatorController::Parse(kMachine, "test.anim.json");
    }
    // Frames of 20 ms for this many seconds.
    void Run(float seconds) {
        // Rounding instead of truncating keeps a quotient just below a whole number from losing a
        // frame: 0.26 s gives 13 frames and 0.3 s gives 15.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) world.Frame(0.02f);
    }
    World world;
    SpriteRenderer* renderer = nullptr;
    AttackListener* listener = nullptr;
    Animator* animator = nullptr;
};

// A case is a script of steps: "trigger:NAME", "float:NAME=V", "speed:V" or "run:SECONDS".
struct TransitionCase {
    const char* name;
    std::vector<std::string> steps;
    const char* state;
};

// GoogleTest finds this overload through the argument's type and prints the case's name instead of
// its raw bytes.
void PrintTo(const TransitionCase& c, std::ostream* os) { *os << c.name; }

class AnimatorTransitionTest : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(AnimatorTransitionTest, EndsInState) {
    Rig rig;
    for (const std::string& step : GetParam().steps) {
        // Splits at the first colon: "float:health=0.2" gives kind "float" and arg "health=0.2",
        // which the float branch splits again at the equals sign. Steps run in list order, so an
        // input takes effect in the runs listed after it.
        std::string kind = step.substr(0, step.find(':'));
        std::string arg = step.substr(step.find(':') + 1);
        if (kind == "trigger") rig.animator->SetTrigger(arg);
        if (kind == "float") rig.animator->SetFloat(arg.substr(0, arg.find('=')), std::stof(arg.substr(arg.find('=') + 1)));
        if (kind == "speed") rig.animator->speed = std::stof(arg);
        if (kind == "run") rig.Run(std::stof(arg));
    }
    EXPECT_EQ(rig.animator->currentState(), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorTransitionTest,
    ::testing::Values(
        TransitionCase{"StartsInTheDefaultState", {"run:0.1"}, "idle"},
        TransitionCase{"TriggerTakesItsTransition", {"trigger:attack", "run:0.1"}, "attack"},
        TransitionCase{"UnknownTriggerIsIgnored", {"trigger:jump", "run:0.1"}, "idle"},
        TransitionCase{"StateEndTakesTheEndTransition", {"trigger:attack", "run:0.1", "run:0.5"}, "idle"},
        TransitionCase{"FloatConditionFromAnyState", {"float:health=0.2", "run:0.04"}, "hurt"},
        TransitionCase{"FloatConditionNotMet", {"float:health=0.5", "run:0.04"}, "idle"},
        TransitionCase{"AnyStateTrigger", {"trigger:attack", "run:0.1", "trigger:die", "run:0.04"}, "dead"},
        TransitionCase{"EndTransitionWaitsForItsCondition", {"float:health=0.2", "run:0.4"}, "hurt"},
        TransitionCase{"TriggerNoTransitionUsesIsDropped",
                       {"float:health=0.2", "run:0.04", "trigger:attack", "run:0.04", "float:health=1", "run:0.3"},
                       "idle"},
        TransitionCase{"SpeedScalesStateTime", {"speed:2", "trigger:attack", "run:0.02", "run:0.26"}, "idle"},
        TransitionCase{"NormalSpeedStillPlaying", {"trigger:attack", "run:0.02", "run:0.26"}, "attack"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimatorTest, TweensDriveTheObjectAndItsLookReturnsWhenTheStateIsLeft) {
    Rig rig;
    // A base scale other than 1 shows that the tween multiplies the object's own scale instead of
    // replacing it.
    rig.animator->transform().SetLocalScale({2, 2, 1});
    rig.Run(0.02f);
    rig.animator->SetTrigger("attack");
    rig.Run(0.02f);
    EXPECT_EQ(rig.listener->begun, 1) << "the start event as the state is entered";
    rig.Run(0.26f);  // half of the 0.5 s tween
    // The tween is linear, so 13 frames, or 0.26 s, give x = 2 * 1.52 = 3.04 and y = 2 * 2.04 =
    // 4.08. One more frame would give x = 3.12, outside the tolerance, so the frame count matters
    // here.
    EXPECT_NEAR(rig.animator->transform().localScale().x, 2 * 1.5f, 0.05f);
    EXPECT_NEAR(rig.animator->transform().localScale().y, 2 * 2.0f, 0.1f);
    rig.Run(0.3f);
    EXPECT_EQ(rig.animator->currentState(), "idle");
    EXPECT_EQ(rig.listener->done, 1) << "one end event per time the state ends";
    EXPECT_EQ(rig.listener->begun, 1);
    // The idle tween holds a factor of 1, so the scale is the base again and nothing of the attack
    // tween has accumulated.
    EXPECT_NEAR(rig.animator->transform().localScale().x, 2, 1e-4f);

    rig.animator->SetFloat("health", 0.1f);
    rig.Run(0.04f);
    EXPECT_EQ(rig.renderer->color, (Color{1, 0, 0, 1}));
    // Leaving hurt needs both its end at 0.2 s and health above 0.3; the next 0.3 s covers the
    // first and this value the second.
    rig.animator->SetFloat("health", 1);
    rig.Run(0.3f);
    EXPECT_EQ(rig.renderer->color, Color::white()) << "the tint comes back once no state tints it";
}

TEST(AnimatorTest, FramesFollowTheFrameRateAndLoop) {
    test::AssetScope art;
    // The pictures must exist before Parse runs, since it rejects a frame whose sprite is missing.
    art.Write("art/a.svg", test::kWhiteSquare);
    art.Write("art/b.svg", test::kRedBlueHalves);
    World world;
    GameObject* o = world.CreateObject("Flip");
    auto* renderer = o->AddComponent<SpriteRenderer>();
    auto* animator = o->AddComponent<Animator>();
    animator->controller = AnimatorController::Parse(
        R"({"states": [{"name": "spin", "frames": ["a.svg", "b.svg"], "fps": 10}]})", "spin.anim.json");
    Sprite a = Sprite::Load("a.svg"), b = Sprite::Load("b.svg");
    world.Frame(0.02f);
    EXPECT_EQ(renderer->sprite, a);
    // At 10 frames a second a picture lasts 0.1 s and the loop 0.2 s. Six world frames make 0.12
    // s, in the second picture, and eleven make 0.22 s, in the first again.
    for (int i = 0; i < 5; ++i) world.Frame(0.02f);
    EXPECT_EQ(renderer->sprite, b);
    for (int i = 0; i < 5; ++i) world.Frame(0.02f);
    EXPECT_EQ(renderer->sprite, a) << "a looping state starts over";
}

struct BrokenCase {
    const char* name;
    const char* json;
    const char* place;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class AnimatorControllerErrorTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(AnimatorControllerErrorTest, NamesThePlace) {
    try {
        // Reaching the next line means the bad text was accepted. An exception of another type is
        // not caught below and fails the test as well.
        AnimatorController::Parse(GetParam().json, "broken.anim.json");
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "broken.anim.json");
        EXPECT_EQ(e.pointer(), GetParam().place) << e.what();
    }
}

// Places are JSON pointers with indexes from 0: "/transitions/0/when/0/1" is the operator of the
// first condition of the first transition. A duplicate is reported at the second state, and a
// transition with no trigger, condition or end is reported as a whole because no single field is
// wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorControllerErrorTest,
    ::testing::Values(
        BrokenCase{"NotJson", "{", ""},
        BrokenCase{"NoStates", R"({"states": []})", "/states"},
        BrokenCase{"DuplicateState", R"({"states": [{"name": "a"}, {"name": "a"}]})", "/states/1/name"},
        BrokenCase{"UnknownDefault", R"({"default": "b", "states": [{"name": "a"}]})", "/default"},
        BrokenCase{"UnknownTweenProperty",
                   R"({"states": [{"name": "a", "tweens": [{"property": "size"}]}]})", "/states/0/tweens/0/property"},
        BrokenCase{"MissingFrameSprite", R"({"states": [{"name": "a", "frames": ["none.svg"]}]})", "/states/0/frames/0"},
        BrokenCase{"TransitionToNowhere", R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b", "trigger": "t"}]})",
                   "/transitions/0/to"},
        BrokenCase{"TransitionThatAlwaysFires", R"({"states": [{"name": "a"}], "transitions": [{"from": "*", "to": "a"}]})",
                   "/transitions/0"},
        BrokenCase{"BadCondition",
                   R"({"states": [{"name": "a"}], "transitions": [{"from": "*", "to": "a", "when": [["h", "=", 1]]}]})",
                   "/transitions/0/when/0/1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
