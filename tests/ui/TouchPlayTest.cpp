/*
 * Plays a level with simulated fingers and checks what the on-screen stick and buttons report as
 * virtual input. TouchPlay brings the scene to a running play, finds the controls and notes where
 * the ring rests; a case's touches are then sent one per frame, and the inputs are read after the
 * last. Every case runs for both hands from a single table written for the right hand, by
 * mirroring the offsets going in and the axis coming out. A separate test checks that the controls
 * themselves change sides.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/input/InputSystem.hpp"
#include "engine/ui/OnScreenButton.hpp"
#include "engine/ui/OnScreenJoystick.hpp"
#include "engine/ui/UISystem.hpp"
#include "session/PlaySession.hpp"
#include "session/TouchSettings.hpp"
#include "support/ShippedScene.hpp"

namespace dw {
namespace {

using test::ShippedScene;

enum class Place { Ring, Shoot, Dash, Zone };

// One finger's touch, drag or lift, at a place of the play screen plus an offset.
struct Touch {
    // Touches with the same id form one gesture, so a case can hold the stick with finger 1 while
    // finger 2 presses a button.
    std::int64_t finger;
    PointerPhase phase;
    Place place;
    Vector2 offset;
};

struct TouchCase {
    const char* name;
    bool floating;  // the stick comes up where the thumb lands
    std::vector<Touch> touches;
    // Written for the right hand, positive towards the right; the test flips the sign for the
    // left.
    float horizontal;  // the stick's reading after the last one
    // Whether the button is still held after the last touch, not whether it was ever pressed.
    bool shoot;
    bool dash;
};
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

constexpr auto Down = PointerPhase::Down;
constexpr auto Move = PointerPhase::Move;
constexpr auto Up = PointerPhase::Up;
constexpr Vector2 kFullRight{70, 0};    // the stick's full travel
constexpr Vector2 kInTheZone{200, 150};  // open water on the stick's side, away from its ring

// Level 1 running for a player who has seen every prompt, so both buttons are on screen.
struct TouchPlay {
    explicit TouchPlay(bool leftHanded, bool floating) {
        GlobalValue::TutoriaMove(true);
        GlobalValue::TutorialShoot(true);
        GlobalValue::TutorialDash(true);
        // The member s has already loaded this scene before the constructor's body runs. Loading
        // it again makes the play start with the prompts marked as seen.
        s.scenes->LoadNow("Playing Campaign");
        // The hand and stick settings have to be in place before home is measured below, because
        // they decide where the ring rests.
        TouchSettings::LeftHanded(leftHanded);
        TouchSettings::FloatingStick(floating);
        s.Until([] { return PlaySession::Current && PlaySession::Current->Playing(); });
        // A tap clear of the controls comes before they are looked up. Its id is one no case uses,
        // and it is lifted again so that no finger is down when the case starts.
        InputSystem::PushFinger(9, Down, kOpenWater);
        s.Frame();
        InputSystem::PushFinger(9, Up, kOpenWater);
        s.Frame(2);
        stick = s.world.FindObjectOfType<OnScreenJoystick>();
        // Any button not named Shoot is taken for the dash, so this relies on the scene having
        // just those two.
        for (OnScreenButton* b : s.world.FindObjectsOfType<OnScreenButton>()) (b->buttonName == "Shoot" ? shoot : dash) = b;
        home = At(Place::Ring);
    }
    Vector2 At(Place place) const {
        switch (place) {
            case Place::Ring:
                return stick->ring->screenRect().center();
            case Place::Shoot:
                return shoot->GetComponent<RectTransform>()->screenRect().center();
            case Place::Dash:
                return dash->GetComponent<RectTransform>()->screenRect().center();
            case Place::Zone:
                return home;
        }
        return {};
    }
    void Send(const Touch& t) {
        // Mirrored for a left hand: offsets point away from the screen's edge either way.
        const float side = TouchSettings::LeftHanded() ? -1.0f : 1.0f;
        // For a left hand {70, 0} becomes {-70, 0}; the vertical part is the same for both.
        const Vector2 offset{t.offset.x * side, t.offset.y};
        // Ring offsets count from the resting centre, since a floating ring moves with the finger
        // and measuring from its current place would shift the path. Buttons are looked up afresh
        // for each touch.
        InputSystem::PushFinger(t.finger, t.phase, (t.place == Place::Ring ? home : At(t.place)) + offset);
        s.Frame();
    }
    const VirtualInputState& input() const { return s.world.GetSystem<InputSystem>()->virtualInput(); }

    static constexpr Vector2 kOpenWater{640, 80};
    ShippedScene s{"Playing Campaign"};
    OnScreenJoystick* stick = nullptr;
    OnScreenButton* shoot = nullptr;
    OnScreenButton* dash = nullptr;
    Vector2 home;  // the ring's centre before any finger
};

class TouchPlayControls : public ::testing::TestWithParam<std::tuple<TouchCase, bool>> {};

TEST_P(TouchPlayControls, FingersDriveTheNamedInputs) {
    const auto& [c, leftHanded] = GetParam();
    TouchPlay play(leftHanded, c.floating);
    ASSERT_TRUE(play.stick && play.shoot && play.dash);
    for (const Touch& t : c.touches) play.Send(t);
    const float side = leftHanded ? -1.0f : 1.0f;
    // Multiplying by side undoes the mirroring: a left-handed full push reads -1, and -1 times -1
    // matches the table's 1.
    EXPECT_NEAR(play.input().GetAxis("Horizontal") * side, c.horizontal, 0.02f);
    EXPECT_EQ(play.input().GetButton("Shoot"), c.shoot);
    EXPECT_EQ(play.input().GetButton("Dash"), c.dash);
}

// The expected axis is the finger's distance from the ring's centre over its travel of 70, held to
// 1 at most: half of kFullRight is 35, giving 0.5. A fixed ring stays put, so a finger coming back
// from 300 to 250 still reads 1. A floating ring is dragged along to 300 - 70 = 230, so at 250 the
// finger is only 20 from the centre and reads 20/70, about 0.29.
const TouchCase kTouchCases[] = {
    {"SteerWithOneFingerAndShootWithAnother", true,
     {{1, Down, Place::Ring, {}}, {1, Move, Place::Ring, kFullRight}, {2, Down, Place::Shoot, {}}}, 1, true, false},
    {"DashWhileSteering", false,
     {{1, Down, Place::Ring, {}}, {1, Move, Place::Ring, kFullRight * 0.5f}, {3, Down, Place::Dash, {}}}, 0.5f, false, true},
    {"AFingerSlidingOffAButtonLetsGo", true,
     {{2, Down, Place::Shoot, {}}, {2, Move, Place::Shoot, {0, 150}}}, 0, false, false},
    {"LiftingEveryFingerStopsTheSubmarine", true,
     {{1, Down, Place::Ring, {}}, {1, Move, Place::Ring, kFullRight}, {2, Down, Place::Dash, {}}, {1, Up, Place::Ring, kFullRight},
      {2, Up, Place::Dash, {}}},
     0, false, false},
    {"ASecondTouchOnTheStickSideDoesNotStealIt", true,
     {{1, Down, Place::Ring, {}}, {1, Move, Place::Ring, kFullRight}, {4, Down, Place::Ring, {-60, 100}},
      {4, Move, Place::Ring, {-130, 100}}},
     1, false, false},
    {"AFingerPastAFixedRingStillSteersAtTheEdge", false,
     {{1, Down, Place::Ring, {}}, {1, Move, Place::Ring, {300, 0}}, {1, Move, Place::Ring, {250, 0}}}, 1, false, false},
    {"AFloatingRingFollowsAFingerPastItSoTurningBackSteersAtOnce", true,
     {{1, Down, Place::Ring, {}}, {1, Move, Place::Ring, {300, 0}}, {1, Move, Place::Ring, {250, 0}}}, 20.0f / 70, false, false},
    {"AFixedStickTakesOnlyPressesOnItsRing", false,
     {{1, Down, Place::Ring, kInTheZone}, {1, Move, Place::Ring, kInTheZone + kFullRight}}, 0, false, false},
    {"AFloatingStickComesUpWhereTheThumbLands", true,
     {{1, Down, Place::Ring, kInTheZone}, {1, Move, Place::Ring, kInTheZone + kFullRight}}, 1, false, false},
};

// Combine pairs each of the nine cases with both hands, giving eighteen tests.
INSTANTIATE_TEST_SUITE_P(Touches, TouchPlayControls, ::testing::Combine(::testing::ValuesIn(kTouchCases), ::testing::Bool()),
                         [](const auto& info) {
                             // The hand is added because the case name alone would occur twice,
                             // and test names must be unique.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "LeftHanded" : "RightHanded");
                         });

TEST(TouchLayoutTest, ALeftHandMirrorsWhereEachControlIsReached) {
    TouchPlay play(false, false);
    // Taken while the layout is still right-handed; all the checks after the switch are worked out
    // from these points.
    const Vector2 ring = play.At(Place::Ring), shoot = play.At(Place::Shoot), dash = play.At(Place::Dash);
    EXPECT_LT(ring.x, 640);
    EXPECT_GT(shoot.x, 640);
    TouchSettings::LeftHanded(true);
    // The frame lets the controls take up the changed setting, and the layout pass then refreshes
    // the rectangles that Pick searches.
    play.s.Frame();
    UISystem& ui = *play.s.world.GetSystem<UISystem>();
    ui.Layout();
    // Reflects about the middle of a 1280-wide screen: x 200 becomes 1080, and the height is
    // unchanged.
    const auto mirrored = [](Vector2 p) { return Vector2{1280 - p.x, p.y}; };
    EXPECT_EQ(ui.Pick(mirrored(ring)), play.stick);
    EXPECT_EQ(ui.Pick(mirrored(shoot)), play.shoot);
    EXPECT_EQ(ui.Pick(mirrored(dash)), play.dash);
    EXPECT_NE(ui.Pick(shoot), play.shoot) << "the buttons left the right side";
}

}  // namespace
}  // namespace dw
