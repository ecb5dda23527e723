/*
 * Works the menu scene with simulated fingers: touches are queued through InputSystem::PushFinger
 * and take effect in the frames run after them. The panel cases tap their way to a panel, then
 * probe its interactable controls both by asking UISystem what lies under a point and by really
 * pressing. The other tests swipe the map's pages and operate the touch settings, reading the
 * results back from World_1 and TouchSettings. One finger id serves every gesture, so each has to
 * end with its lift before the next begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UISystem.hpp"
#include "session/TouchSettings.hpp"
#include "support/ShippedScene.hpp"
#include "ui/World_1.hpp"

namespace dw {
namespace {

using test::ShippedScene;

constexpr std::int64_t kFinger = 5;

// The press and the lift get a frame each, so the control is seen held before it is released.
void Tap(ShippedScene& s, Vector2 at) {
    InputSystem::PushFinger(kFinger, PointerPhase::Down, at);
    s.Frame();
    InputSystem::PushFinger(kFinger, PointerPhase::Up, at);
    s.Frame();
}

Vector2 CentreOf(const GameObject& o) { return o.GetComponent<RectTransform>()->screenRect().center(); }

// A finger's sideways swipe across the middle of the screen, a frame a step.
void Swipe(ShippedScene& s, float way) {
    Vector2 at{640, 300};
    InputSystem::PushFinger(kFinger, PointerPhase::Down, at);
    s.Frame();
    for (int step = 0; step < 5; ++step) {
        // Five steps of 40 units make 200 in all: with way -1 the finger goes from x 640 to 440.
        at.x += way * 40;
        InputSystem::PushFinger(kFinger, PointerPhase::Move, at);
        s.Frame();
    }
    InputSystem::PushFinger(kFinger, PointerPhase::Up, at);
    s.Frame();
}

struct PanelCase {
    const char* name;
    std::vector<const char*> openers;  // the buttons tapped in turn to open it; none for the home panel
    const char* panel;
};
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

class TouchMenus : public ::testing::TestWithParam<PanelCase> {};

// Nothing waits on hover: a fingertip within half the smallest a finger can
// aim at of a control's centre, every way, lands on that control and presses it.
TEST_P(TouchMenus, EveryControlTakesAFingertip) {
    const PanelCase& c = GetParam();
    ShippedScene s("Menu");
    s.Frame(2);
    for (const char* opener : c.openers) {
        ASSERT_TRUE(s.Object(opener)) << opener;
        Tap(s, CentreOf(*s.Object(opener)));
        // Lets the panel just opened run for a while before the next opener's position is read
        // from it.
        s.Frame(10);
    }
    GameObject* panel = s.Object(c.panel);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(s.Until([&] { return panel->activeInHierarchy(); }));
    s.Frame(30);  // fades settle
    UISystem& ui = *s.world.GetSystem<UISystem>();
    // Pick is called directly below rather than through a frame, so the rectangles are brought up
    // to date first.
    ui.Layout();
    std::vector<Selectable*> controls;
    panel->GetComponentsInChildren(controls, false);
    int reached = 0;
    for (Selectable* control : controls) {
        if (!control->interactable) continue;
        const Vector2 centre = CentreOf(control->gameObject());
        // One unit short of half the minimum size, so the probes stay inside the edge: a minimum
        // of 40 would give a reach of 19.
        const float reach = UISystem::kMinHitSize / 2 - 1;
        // The centre and one point along each axis direction; the diagonals are not probed.
        for (Vector2 off : {Vector2{}, Vector2{reach, 0}, Vector2{-reach, 0}, Vector2{0, reach}, Vector2{0, -reach}}) {
            EXPECT_EQ(ui.Pick(centre + off), control) << control->gameObject().name << " at " << off.x << "," << off.y;
        }
        InputSystem::PushFinger(kFinger, PointerPhase::Down, centre);
        s.Frame();
        EXPECT_EQ(control->state(), Selectable::State::Pressed) << control->gameObject().name;
        // Slid off before lifting: nothing clicks, so the panel stays for the next one.
        InputSystem::PushFinger(kFinger, PointerPhase::Move, {2, 2});
        // No frame runs between the move and this lift, so their order in the queue matters: the
        // finger must already be away from the control when it goes up.
        InputSystem::PushFinger(kFinger, PointerPhase::Up, {2, 2});
        s.Frame();
        ++reached;
    }
    // Without this, a panel with no interactable control would pass having checked nothing.
    EXPECT_GT(reached, 0);
}

// Openers are listed in tapping order: the touch settings are reached by a button that sits inside
// the settings window, so that window has to be opened first.
const PanelCase kPanels[] = {
    {"Home", {}, "Menu/Home"},
    {"Map", {"Menu/Home/Play"}, "Menu/Map"},
    {"Shipyard", {"Menu/Home/Shop"}, "Menu/Shop"},
    {"Settings", {"Menu/Home/Settings"}, "Menu/Settings/Window"},
    {"TouchSettings", {"Menu/Home/Settings", "Menu/Settings/Window/Touch Controls"}, "Menu/Settings/Touch/Panel"},
    {"About", {"Menu/Home/About"}, "Menu/Info"},
};

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Panels, TouchMenus, ::testing::ValuesIn(kPanels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TouchMenusSwipe, ASwipeTurnsTheMapsPageAndPressesNoLevel) {
    ShippedScene s("Menu");
    // Stored before the first frames and before the map is opened, so the map comes up with this
    // progress already in place.
    GlobalValue::LevelPass(20);
    s.Frame(2);
    Tap(s, CentreOf(*s.Object("Menu/Home/Play")));
    World_1* map = s.world.FindObjectOfType<World_1>();
    ASSERT_TRUE(map);
    ASSERT_TRUE(s.Until([&] { return map->gameObject().activeInHierarchy(); }));
    Swipe(s, -1);
    // The page number alone is not enough here: the swipe back waits until the map accepts its
    // buttons again.
    ASSERT_TRUE(s.Until([&] { return map->page() == 1 && map->buttonsAccepted(); }));
    Swipe(s, 1);
    ASSERT_TRUE(s.Until([&] { return map->page() == 0 && !map->isSliding(); }));
    // A level started by mistake would need time to replace the scene, so the check waits thirty
    // more frames.
    s.Frame(30);
    EXPECT_EQ(s.scenes->activeScene(), "Menu") << "the swipes began on level buttons and started none";
}

// The touch group's rows by finger: a tap flips a toggle, a drag runs a slider, each stored at once.
TEST(TouchMenusSettings, TheTouchRowsTakeTapsAndDrags) {
    ShippedScene s("Menu");
    s.Frame(2);
    for (const char* opener : {"Menu/Home/Settings", "Menu/Settings/Window/Touch Controls"}) {
        Tap(s, CentreOf(*s.Object(opener)));
        s.Frame(10);
    }
    const std::string window = "Menu/Settings/Touch/Panel/Window/";
    // Both taps flip whatever is stored, so the expectations below rely on left-handed starting
    // off and the floating stick starting on.
    Tap(s, CentreOf(*s.Object(window + "Left Handed/Toggle")));
    Tap(s, CentreOf(*s.Object(window + "Floating/Toggle")));
    const Rect size = s.Object(window + "Size/Slider")->GetComponent<RectTransform>()->screenRect();
    InputSystem::PushFinger(kFinger, PointerPhase::Down, size.center());
    s.Frame();
    // Goes 40 past the slider's right end and 30 off its centre line: the held slider must keep
    // following outside its own rectangle and stop at the largest size.
    InputSystem::PushFinger(kFinger, PointerPhase::Move, {size.x + size.width + 40, size.center().y + 30});
    s.Frame();
    InputSystem::PushFinger(kFinger, PointerPhase::Up, {size.x + size.width + 40, size.center().y + 30});
    s.Frame();
    EXPECT_TRUE(TouchSettings::LeftHanded());
    EXPECT_FALSE(TouchSettings::FloatingStick());
    EXPECT_EQ(TouchSettings::StickSize(), TouchSettings::kLargestStick) << "a finger dragged past the end";
    Tap(s, CentreOf(*s.Object(window + "Back")));
    s.Frame(10);
    EXPECT_FALSE(s.Object("Menu/Settings/Touch/Panel")->activeInHierarchy());
    EXPECT_TRUE(s.Object("Menu/Settings/Window")->activeInHierarchy()) << "back to the settings";
}

}  // namespace
}  // namespace dw
