/*
 * Measures how much combat effects flash and checks that the reduced-flashing setting calms them.
 * A maker function builds an effect in a fresh scene and returns two closures: one sets it going,
 * the other turns its present look into text. The parameterised test samples that text after each
 * frame and counts how often it differs from the sample before. With the setting off the count
 * must reach a minimum; with it on it must not pass a maximum. A last test reads the warning's
 * animator state directly. The closures hold pointers into the scene, so they must not outlive it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "enemies/LaserController.hpp"
#include "enemies/LaserTrap.hpp"
#include "enemies/Miner.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/LightningBolt.hpp"
#include "session/GlobalValue.hpp"
#include "support/CombatScene.hpp"

namespace dw {
namespace {

// Each effect is set going and then sampled once a frame for three seconds;
// what it shows is counted as changes of its look.
struct Effect {
    std::function<void()> start;
    std::function<std::string()> look;
};

// Green and alpha together make up the look, so a tint towards red and a fade both count as
// changes.
Effect DamageBlink(test::CombatScene& s) {
    return {[&s] { s.player->TakeDamage(10, {}, nullptr); },
            [&s] {
                Color c = s.image->color;
                return std::to_string(c.g) + std::to_string(c.a);
            }};
}

// The mine is fully wired while staged and wakes only when start runs. The look joins the sprite's
// text and its alpha, so swapping the image and dimming it are both seen.
Effect MineLight(test::CombatScene& s) {
    GameObject* o = s.world().CreateStagedObject("Mine");
    o->transform().SetPosition({0, 4});
    o->AddComponent<CircleCollider2D>()->isTrigger = true;
    auto* mine = o->AddComponent<Miner>();
    mine->sprite = s.world().CreateStagedObject("Light", o)->AddComponent<SpriteRenderer>();
    mine->imageOn = Sprite::Load("sea_mine_light_on.svg");
    mine->imageOff = Sprite::Load("sea_mine_light_off.svg");
    return {[&s, o] { s.world().Awaken(*o); },
            [mine] { return mine->sprite->sprite.ToText() + std::to_string(mine->sprite->color.a); }};
}

// One trap whose cycles run, with the shipped warning controller.
LaserTrap* OneTrap(test::CombatScene& s, Animator*& warning, LightningBolt*& bolt) {
    // All objects are staged under one root and awakened together at the end, so the trap, its
    // bolt and its warning are wired before they run. The trap sits below the controller's object,
    // which lets callers find the controller through GetComponentInParent.
    World& w = s.world();
    GameObject* root = w.CreateStagedObject("Field");
    auto* field = root->AddComponent<LaserController>();
    GameObject* o = w.CreateStagedObject("Trap", root);
    o->transform().SetLocalPosition({0, 4});
    auto* trap = o->AddComponent<LaserTrap>();
    bolt = o->AddComponent<LightningBolt>();
    o->AddComponent<BoxCollider2D>()->isTrigger = true;
    GameObject* fx = w.CreateStagedObject("Warning", o);
    fx->AddComponent<SpriteRenderer>();
    warning = fx->AddComponent<Animator>();
    warning->controller = *AnimatorController::FromText("laser_warning.anim.json");
    trap->warningFX1 = fx;
    GameObject* end = w.CreateStagedObject("End", o);
    end->transform().SetLocalPosition({5, 0});
    bolt->endPoint = &end->transform();
    field->trapGroup.emplace_back(trap);
    field->maxLightning = 1;
    w.Awaken(*root);
    return trap;
}

Effect LaserWarning(test::CombatScene& s) {
    Animator* warning = nullptr;
    LightningBolt* bolt = nullptr;
    LaserTrap* trap = OneTrap(s, warning, bolt);
    auto* sprite = warning->GetComponent<SpriteRenderer>();
    return {[trap] { trap->gameObject().GetComponentInParent<LaserController>()->Working(); },
            [trap, sprite] {
                // Alpha is rounded to quarters so that a slow fade yields few changes: 0.5 and 0.6
                // both read as 2. Outside the warning the text is fixed, whatever the alpha.
                return trap->IsWarning() ? std::to_string(std::lround(sprite->color.a * 4)) : std::string("off");
            }};
}

Effect LaserBolt(test::CombatScene& s) {
    Animator* warning = nullptr;
    LightningBolt* bolt = nullptr;
    LaserTrap* trap = OneTrap(s, warning, bolt);
    return {[trap] { trap->gameObject().GetComponentInParent<LaserController>()->Working(); },
            [bolt] {
                std::string shape;
                for (Vector2 p : bolt->Points()) shape += std::to_string(p.y);
                return shape.empty() ? std::string("dark") : shape;
            }};
}

struct FlashCase {
    const char* name;
    Effect (*make)(test::CombatScene&);
    int plainChanges;   // at least this many changes with the setting off
    int steadyChanges;  // at most this many with it on
};
void PrintTo(const FlashCase& c, std::ostream* os) { *os << c.name; }

class ReducedFlashing : public ::testing::TestWithParam<std::tuple<FlashCase, bool>> {};

TEST_P(ReducedFlashing, TurnsFlashingEffectsSteady) {
    const auto& [c, reduced] = GetParam();
    test::CombatScene s;
    // Set before the effect is built, so the effect sees this case's value whenever it reads the
    // setting.
    GlobalValue::ReducedFlashing(reduced);
    Effect e = c.make(s);
    e.start();
    int changes = 0;
    // The first sample follows start, so a change made by start itself is not counted.
    std::string last = e.look();
    for (int frame = 0; frame < 180; ++frame) {
        s.Frame();
        std::string now = e.look();
        changes += now != last;
        last = now;
    }
    // The plain run also proves that the look can see the flashing; a look that never changed
    // would pass the steady bound alone.
    if (reduced) {
        EXPECT_LE(changes, c.steadyChanges);
    } else {
        EXPECT_GE(changes, c.plainChanges);
    }
}

const FlashCase kFlashes[] = {
    {"DamageBlink", DamageBlink, 9, 2},     // five lit phases; steady: tinted once and back
    {"MineLight", MineLight, 5, 1},         // a flash a second; steady: on, dimmed, for good
    {"LaserWarning", LaserWarning, 12, 6},  // it comes and goes either way; plain, it flickers while it shows
    {"LaserBolt", LaserBolt, 12, 4},        // a fresh bolt every step while live; steady: one shape
};

// Four effects times two settings give eight tests, with names such as DamageBlinkSteady and
// DamageBlinkPlain.
INSTANTIATE_TEST_SUITE_P(Effects, ReducedFlashing, ::testing::Combine(::testing::ValuesIn(kFlashes), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Steady" : "Plain");
                         });

TEST(ReducedFlashingTest, TheWarningTurnsToItsCalmStateOnlyWhenAskedFor) {
    for (bool reduced : {false, true}) {
        test::CombatScene s;
        GlobalValue::ReducedFlashing(reduced);
        Animator* warning = nullptr;
        LightningBolt* bolt = nullptr;
        LaserTrap* trap = OneTrap(s, warning, bolt);
        trap->gameObject().GetComponentInParent<LaserController>()->Working();
        // This moment must fall inside the warning; the assertion below stops the test if the
        // timing has moved, before the state is compared.
        s.Seconds(1.2f);
        ASSERT_TRUE(trap->IsWarning());
        EXPECT_EQ(warning->currentState(), reduced ? "steady" : "pulse");
    }
}

}  // namespace
}  // namespace dw
