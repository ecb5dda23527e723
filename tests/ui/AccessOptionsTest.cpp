/*
 * Checks that accessibility options change what happens in a play when chosen and leave it alone
 * otherwise. A table gives each option a setter, something to do, a measurement and the two
 * expected results. The parameterized test runs each row twice, in a new combat scene each time:
 * the setting is made before the play starts, then comes the action, then the measurement. A
 * separate test inspects the one-handed bindings as plain data, without a scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/input/InputBindings.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "scenery/ParallaxBackground.hpp"
#include "scenery/ScreenShake.hpp"
#include "session/GameSettings.hpp"
#include "session/GlobalValue.hpp"
#include "session/SoundCues.hpp"
#include "support/CombatScene.hpp"
#include "ui/SoundCueMarkers.hpp"

namespace dw {
namespace {

// One accessibility option: how the player's choice is set, what is done in
// a play, and what is measured afterwards, with the choice made and at the default.
struct OptionCase {
    const char* name;
    // Gets true for the accessible choice and false for the default, which is therefore set
    // explicitly rather than assumed.
    std::function<void(bool chosen)> set;
    std::function<void(test::CombatScene&)> act;
    // Returns a float so that counts, colours and yes-or-no results (1 or 0) fit the same
    // comparison.
    std::function<float(test::CombatScene&)> measure;
    float chosen;
    float byDefault;
};
void PrintTo(const OptionCase& c, std::ostream* out) { *out << c.name; }

int Rockets(test::CombatScene& s) { return s.Count("Rocket"); }

// One long press: held for a second, then released, with a little time after it. Firing while held
// gives 4 rockets, firing per press gives 1, so the same input tells the two modes apart.
void HoldShoot(test::CombatScene& s) {
    s.scene.input.InjectButton("Shoot", true);
    s.Seconds(1);
    s.scene.input.InjectButton("Shoot", false);
    s.Seconds(0.3f);
}

// A three-layer backdrop on the camera: its far layer's red after a frame.
float BackdropRed(test::CombatScene& s) {
    // Reads the colour from the renderer itself, where the darkening has to arrive to be seen.
    auto* r = s.world().FindObjectOfType<ParallaxBackground>()->Backgrounds[0].Background.get();
    return r->color.r;
}

void AddBackdrop(test::CombatScene& s) {
    GameObject* o = s.world().CreateObject("Backdrop");
    auto* far = o->AddComponent<SpriteRenderer>();
    // The red of 0.8 is what the table expects back by default; with high contrast it expects
    // 0.32, which is 0.4 of it.
    far->color = {0.8f, 0.9f, 1, 1};
    o->AddComponent<ParallaxBackground>()->Backgrounds.push_back({far, 0.1f});
    s.Frame(2);
}

// The marker of a raised laser warning, on the screen's right edge while shown.
float LaserMarkerShown(test::CombatScene& s) {
    // Does the action and the measurement in one, because the marker has to be looked at twice:
    // soon after the cue and again once it should have gone.
    GameObject* display = s.world().CreateObject("Sound Cues");
    display->AddComponent<RectTransform>();
    auto* markers = display->AddComponent<SoundCueMarkers>();
    GameObject* laser = s.world().CreateObject("Laser");
    laser->transform().SetParent(&display->transform());
    markers->laserMarker = laser->AddComponent<RectTransform>();
    s.Frame();
    // The cue lies 3 units right of the camera and carries the current world time.
    SoundCues::Raise(SoundCue::LaserCharge, {s.scene.CameraX() + 3, 1}, s.world().time.time());
    s.Frame();
    const bool shown = laser->activeSelf() && markers->laserMarker->anchoredPosition.x > 1000;
    s.Seconds(2);
    // Gives 1 only if the marker appeared near the right edge and was hidden again two seconds
    // later. A marker that never shows and one that never goes away both give 0.
    return shown && !laser->activeSelf() ? 1.0f : 0.0f;
}

// Screen shake is the reversed row: it is on by default and the choice turns it off, hence the
// negated setter and the expected 0 when chosen, 1 by default.
const OptionCase kOptions[] = {
    {"HoldToShootFiresWhileHeld", [](bool chosen) { GameSettings::Shooting(chosen ? GameSettings::ShootMode::Hold : GameSettings::ShootMode::Press); },
     HoldShoot, [](test::CombatScene& s) { return static_cast<float>(Rockets(s)); }, 4, 1},
    {"AutoShootFiresUnasked", [](bool chosen) { GameSettings::Shooting(chosen ? GameSettings::ShootMode::Auto : GameSettings::ShootMode::Press); },
     [](test::CombatScene& s) { s.Seconds(1.5f); }, [](test::CombatScene& s) { return static_cast<float>(Rockets(s)); }, 2, 0},
    {"NoFlashesCalmsWhatReducedFlashingCalms", [](bool chosen) { GameSettings::NoFlashes(chosen); }, [](test::CombatScene&) {},
     [](test::CombatScene&) { return GlobalValue::ReducedFlashing() ? 1.0f : 0.0f; }, 1, 0},
    {"ScreenShakeMovesTheDrawnViewOnAHit", [](bool chosen) { GameSettings::ScreenShake(!chosen); },
     [](test::CombatScene& s) {
         // The hit starts the shake; three frames later the camera's draw offset must be non-zero,
         // or exactly zero on both axes with the shake off.
         s.player->TakeDamage(10, {}, nullptr);
         s.Frame(3);
     },
     [](test::CombatScene& s) { return s.scene.camera->drawOffset.x != 0 || s.scene.camera->drawOffset.y != 0 ? 1.0f : 0.0f; }, 0, 1},
    {"HighContrastDarkensTheBackdrop", [](bool chosen) { GameSettings::HighContrast(chosen); }, AddBackdrop, BackdropRed, 0.32f, 0.8f},
    {"SoundCuesShowAMarkerAtTheEdge", [](bool chosen) { GameSettings::SoundCues(chosen); }, [](test::CombatScene&) {},
     LaserMarkerShown, 1, 0},
};

class AccessOption : public ::testing::TestWithParam<OptionCase> {};

TEST_P(AccessOption, ChangesThePlayOnlyWhenAsked) {
    const OptionCase& c = GetParam();
    for (const bool chosen : {true, false}) {
        test::CombatScene s;
        // Cues are raised through static calls, not through the scene, so any from an earlier run
        // are dropped first.
        SoundCues::Clear();
        c.set(chosen);
        s.Play();
        c.act(s);
        EXPECT_NEAR(c.measure(s), chosen ? c.chosen : c.byDefault, 0.01f) << (chosen ? "chosen" : "at the default");
    }
}

INSTANTIATE_TEST_SUITE_P(Options, AccessOption, ::testing::ValuesIn(kOptions),
                         [](const auto& info) { return std::string(info.param.name); });

// The one-handed controls keep to the keyboard's left half and the pad's left stick and shoulder.
TEST(OneHandedControls, KeepToOneSide) {
    // Walks through all axes and buttons, so a binding added later is held to the same keys.
    const InputBindings one = InputBindings::OneHanded();
    for (const AxisBinding& axis : one.axes) {
        for (const auto* keys : {&axis.negativeKeys, &axis.positiveKeys})
            for (Key k : *keys) EXPECT_TRUE(k == Key::W || k == Key::A || k == Key::S || k == Key::D) << axis.name;
        EXPECT_TRUE(axis.stick == 0 || axis.stick == 1) << axis.name << ": the left stick";
    }
    for (const ButtonBinding& button : one.buttons) {
        // Without a key the loop below would pass having checked nothing, and the button would be
        // out of the keyboard's reach.
        ASSERT_FALSE(button.keys.empty()) << button.name;
        for (Key k : button.keys) EXPECT_TRUE(k == Key::Space || k == Key::LeftShift || k == Key::Escape) << button.name;
        for (PadButton b : button.buttons)
            EXPECT_TRUE(b == PadButton::LeftShoulder || b == PadButton::LeftTrigger || b == PadButton::Back) << button.name;
    }
}

}  // namespace
}  // namespace dw
