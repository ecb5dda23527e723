/*
 * Drives the accessibility page of the shipped menu and checks that its controls act at once and
 * are saved. AccessPage loads the menu and opens the page with key presses; the tests then set
 * sliders and toggles on the real objects and look at the systems, the store and the bindings
 * file. The later tests cover switching the one-handed controls off again and using the menus with
 * them. Language is process-wide, so the fixture puts it back when it goes.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/data/Strings.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "session/GameSettings.hpp"
#include "support/ShippedScene.hpp"

namespace dw {
namespace {

using test::ShippedScene;

// The shipped menu with the accessibility page opened the way a player opens
// it: Settings, then its Accessibility button.
struct AccessPage {
    AccessPage() {
        s.Frame(2);
        Press("Menu/Home/Settings");
        Press("Menu/Settings/Window/Access");
    }
    // The language case leaves German in use; without this reset later tests in the process would
    // read German texts.
    ~AccessPage() { Strings::Use(Strings::kFallback, DEEPWAKE_CONTENT_DIR); }
    // Returns void because ASSERT_NE needs it. A missing button ends only this call, not the test
    // that built the page.
    void Press(const std::string& path) {
        GameObject* button = s.Object(path);
        ASSERT_NE(button, nullptr) << path;
        // Focus is placed directly, so the test does not depend on the menu's navigation order.
        // Key then runs one frame with Return down and one with it up.
        s.world.GetSystem<UISystem>()->SetFocus(button->GetComponent<Selectable>());
        s.Key(SDL_SCANCODE_RETURN);
        s.Frame();
    }
    // Reads the file afresh on each call; a file that cannot be opened gives an empty string.
    std::string BindingsFile() {
        std::ifstream in(s.folder / "input.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    ShippedScene s{"Menu"};
};

// One control of the page: set as a player sets it, and what then holds.
struct ControlCase {
    const char* name;
    const char* control;  // under Menu/Settings/Access/Window
    float value;          // a slider's step; for a toggle, 1 is on
    // Called one frame after the control was set, while the page is still open.
    std::function<void(AccessPage&)> expect;
};
void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.name; }

class AccessControl : public ::testing::TestWithParam<ControlCase> {};

TEST_P(AccessControl, TakesEffectAtOnceAndIsKept) {
    const ControlCase& c = GetParam();
    AccessPage page;
    GameObject* control = page.s.Object(std::string("Menu/Settings/Access/Window/") + c.control);
    ASSERT_NE(control, nullptr) << c.control;
    // Guards against a false pass: a control can be set from code even on a hidden page, so this
    // shows that the two presses in AccessPage really opened it.
    ASSERT_TRUE(control->activeInHierarchy()) << "the page is open";
    // Each control path leads to an object with either a slider or a toggle, and the value goes to
    // whichever is there.
    if (auto* slider = control->GetComponent<Slider>()) slider->SetValue(c.value);
    if (auto* toggle = control->GetComponent<Toggle>()) toggle->SetIsOn(c.value > 0.5f);
    page.s.Frame();
    c.expect(page);
}

INSTANTIATE_TEST_SUITE_P(
    Page, AccessControl,
    ::testing::Values(
        ControlCase{"TextSizeGrowsEveryText", "Text Size/Slider", 2,
                    [](AccessPage& p) {
                        // Step 2 means a scale of 1.5, which the store keeps as the whole number
                        // 150.
                        EXPECT_FLOAT_EQ(p.s.world.GetSystem<RenderSystem>()->textScale, 1.5f);
                        EXPECT_EQ(p.s.store.GetInt("TextSize", 0), 150);
                    }},
        ControlCase{"LanguageSwitchesTheTexts", "Language/Slider", 1,
                    [](AccessPage& p) {
                        EXPECT_EQ(Strings::language(), "de");
                        EXPECT_EQ(p.s.store.GetString("Language"), "de");
                    }},
        ControlCase{"OneHandedBindsTheLeftHand", "One Handed/Toggle", 1,
                    [](AccessPage& p) {
                        const InputBindings& b = p.s.world.GetSystem<InputSystem>()->bindings();
                        // Compares the entire list, so a usual pad button left beside the left
                        // trigger would fail.
                        EXPECT_EQ(b.FindButton("Dash")->buttons, std::vector<PadButton>{PadButton::LeftTrigger});
                        // The page is still alive here, so the file has to be written on the
                        // switch and not at shutdown.
                        EXPECT_NE(p.BindingsFile().find("lefttrigger"), std::string::npos) << "kept for the next start";
                        EXPECT_EQ(p.s.store.GetInt("OneHanded", 0), 1);
                    }},
        ControlCase{"HoldToShootIsStored", "Shooting/Slider", 1,
                    [](AccessPage&) { EXPECT_EQ(GameSettings::Shooting(), GameSettings::ShootMode::Hold); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Turning the one-handed controls off again brings the usual bindings back.
TEST(AccessControlTest, OneHandedOffRestoresTheUsualBindings) {
    AccessPage page;
    auto* toggle = page.s.Object("Menu/Settings/Access/Window/One Handed/Toggle")->GetComponent<Toggle>();
    // No frame runs between the two switches or before the bindings are read, so the toggle itself
    // has to apply them.
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    const InputBindings& b = page.s.world.GetSystem<InputSystem>()->bindings();
    // One pad binding and one keyboard binding are compared with fresh defaults, so both kinds
    // have to come back.
    EXPECT_EQ(b.FindButton("Dash")->buttons, InputBindings::Defaults().FindButton("Dash")->buttons);
    EXPECT_EQ(b.FindAxis("Horizontal")->negativeKeys, InputBindings::Defaults().FindAxis("Horizontal")->negativeKeys);
}

// With the one-handed controls the menus answer the left hand too: S moves
// the focus as Down does and Space presses as Return does; without them
// neither key does anything in a menu.
TEST(AccessControlTest, OneHandedMenusAnswerTheLeftHand) {
    // The second round is the counter-check: the same keys with the option off must do nothing.
    // Each round opens a new page.
    for (const bool oneHanded : {true, false}) {
        AccessPage page;
        page.s.Object("Menu/Settings/Access/Window/One Handed/Toggle")->GetComponent<Toggle>()->SetIsOn(oneHanded);
        UISystem& ui = *page.s.world.GetSystem<UISystem>();
        const Selectable* before = ui.focused();
        page.s.Key(SDL_SCANCODE_S);
        // The comparison works both ways: the focus must have moved with the option on and must be
        // unchanged with it off.
        EXPECT_EQ(ui.focused() != before, oneHanded) << "S from " << (before ? before->transform().parent()->gameObject().name : "");
        GameObject* back = page.s.Object("Menu/Settings/Access/Window/Back");
        // S moved the focus in one round only, so it is set to Back explicitly to give Space the
        // same target in both.
        ui.SetFocus(back->GetComponent<Selectable>());
        page.s.Key(SDL_SCANCODE_SPACE);
        page.s.Frame();
        // Back closes the page, so it should be inactive only when Space counted as a press.
        EXPECT_EQ(page.s.Object("Menu/Settings/Access")->activeSelf(), !oneHanded) << "Space on Back";
    }
}

}  // namespace
}  // namespace dw
