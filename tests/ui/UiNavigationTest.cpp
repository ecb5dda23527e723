/*
 * Checks how input and bound calls reach the controls of a UI: text arguments turned into typed
 * method calls, focus moved by keys, pad and mouse, and the Back, confirm and toggle actions. Most
 * tests lay out buttons on a fresh rig, send strokes or pointer moves, run frames, and then read
 * the focus, the highlight states or the click counts. Positions have y growing upward, so Down
 * leads to a button with a smaller y.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Toggle.hpp"
#include "engine/ui/UISystem.hpp"
#include "ui/UiRig.hpp"

namespace dw {
namespace {

using test::ClickCounter;

// Methods that take one value each, for UI calls with arguments.
class ArgumentTaker : public Behaviour {
public:
    // The type in front of the value shows which method ran, so an argument converted to the wrong
    // type cannot pass by looking alike.
    std::string last;
    void Flag(bool v) { last = v ? "bool true" : "bool false"; }
    void Count(int v) { last = "int " + std::to_string(v); }
    // std::to_string writes a float with six decimals, which is why the case for 0.25 expects
    // "float 0.250000".
    void Scale(float v) { last = "float " + std::to_string(v); }
    void Name(const std::string& v) { last = "text " + v; }
    void Plain() { last = "plain"; }
    // Registers the methods under the names by which a UICall finds them; the method column of the
    // case table must use these same strings.
    static void Reflect(TypeBuilder<ArgumentTaker>& t) {
        t.Method("Flag", &ArgumentTaker::Flag)
            .Method("Count", &ArgumentTaker::Count)
            .Method("Scale", &ArgumentTaker::Scale)
            .Method("Name", &ArgumentTaker::Name)
            .Method("Plain", &ArgumentTaker::Plain);
    }
};

struct ArgumentCase {
    const char* name;
    const char* method;
    const char* argument;
    const char* problem;  // "" when the binding is good
    const char* call;     // what the method then got
};
void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.name; }

class UICallArguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(UICallArguments, ReachTheMethodAsItsTypeOrAreRejectedAtLoad) {
    const ArgumentCase& c = GetParam();
    World world;
    GameObject* o = world.CreateObject("Menu");
    auto* taker = o->AddComponent<ArgumentTaker>();
    UICall call{o, c.method, c.argument};
    EXPECT_EQ(call.Problem(), c.problem);
    // A non-empty problem ends the case before Invoke, so the rejected rows leave their expected
    // call as "".
    if (*c.problem) return;
    call.Invoke();
    EXPECT_EQ(taker->last, c.call);
}

// Arguments must fit the whole type: "3.5" is refused for an int instead of being cut to 3, and
// "inf" is refused for a float. An empty argument is a problem for Flag but is just what Plain
// needs, while any text given to Plain is refused with a different message.
INSTANTIATE_TEST_SUITE_P(
    Types, UICallArguments,
    ::testing::Values(ArgumentCase{"BoolTrue", "Flag", "true", "", "bool true"},
                      ArgumentCase{"BoolZero", "Flag", "0", "", "bool false"},
                      ArgumentCase{"BoolWord", "Flag", "maybe", "\"maybe\" is not an argument \"Flag\" takes", ""},
                      ArgumentCase{"BoolMissing", "Flag", "", "\"\" is not an argument \"Flag\" takes", ""},
                      ArgumentCase{"Int", "Count", "-3", "", "int -3"},
                      ArgumentCase{"IntWithAFraction", "Count", "3.5", "\"3.5\" is not an argument \"Count\" takes", ""},
                      ArgumentCase{"Float", "Scale", "0.25", "", "float 0.250000"},
                      ArgumentCase{"FloatNotFinite", "Scale", "inf", "\"inf\" is not an argument \"Scale\" takes", ""},
                      ArgumentCase{"Text", "Name", "Playing Campaign", "", "text Playing Campaign"},
                      ArgumentCase{"NoneWanted", "Plain", "", "", "plain"},
                      ArgumentCase{"NoneTakenButGiven", "Plain", "1", "\"Plain\" takes no argument", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Takes the Back press each frame it can.
class BackTaker : public Behaviour {
public:
    int taken = 0;
    // TakeBack uses up the press it reports, so when several takers ask after one press, a single
    // one of them counts it.
    void Update() override {
        if (world().GetSystem<UISystem>()->TakeBack()) ++taken;
    }
};

// A dialog over a menu: the focus moves among the dialog's buttons only,
// and Back is the dialog's to answer (the focus stays).
TEST(FocusScope, KeepsTabAndArrowsInsideAndLeavesBackToItsOwner) {
    test::UiRig rig;
    ClickCounter* counter = nullptr;
    Button* outside = rig.AddButton("Outside", {640, 600}, counter);
    GameObject* dialog = rig.Element("Dialog", {640, 300}, {600, 300});
    Button* cancel = rig.AddButton("Cancel", {500, 300}, counter, dialog);
    rig.AddButton("Yes", {780, 300}, counter, dialog);
    UISystem& ui = *rig.platform.ui;
    rig.Frame();
    ui.SetFocusScope(dialog);
    ui.SetFocus(cancel);
    // From Cancel the strokes lead to Yes, back to Cancel, nowhere, and to Yes again. Up finds
    // nothing because Outside, though it lies above at y 600, is not in the scope; Tab wraps
    // between the dialog's two buttons.
    for (SDL_Scancode k : {SDL_SCANCODE_TAB, SDL_SCANCODE_TAB, SDL_SCANCODE_UP, SDL_SCANCODE_TAB}) {
        rig.Stroke(k);
        ASSERT_NE(ui.focused(), outside);
    }
    EXPECT_EQ(ui.focused()->gameObject().name, "Yes");
    EXPECT_FALSE(ui.CanFocus(*outside));
    // The takers are added on both the canvas and the dialog so that they compete for one Escape.
    // Which of them wins is left open; the check is on their sum.
    auto* first = rig.canvas->AddComponent<BackTaker>();
    auto* second = dialog->AddComponent<BackTaker>();
    rig.Stroke(SDL_SCANCODE_ESCAPE);
    EXPECT_NE(ui.focused(), nullptr) << "Back inside a scope keeps the focus";
    EXPECT_EQ(first->taken + second->taken, 1) << "one press answers once";
    // With the scope cleared, the same Up that went nowhere before now goes from Yes at y 300 to
    // Outside at y 600.
    ui.SetFocusScope(nullptr);
    rig.Stroke(SDL_SCANCODE_UP);
    EXPECT_EQ(ui.focused(), outside);
}

TEST(FocusScope, HeldNavigationMovesNothing) {
    test::UiRig rig;
    ClickCounter* counter = nullptr;
    Button* first = rig.AddButton("First", {640, 500}, counter);
    rig.AddButton("Second", {640, 200}, counter);
    UISystem& ui = *rig.platform.ui;
    rig.Frame();
    ui.SetFocus(first);
    // Second lies straight below First, so Down would move the focus there if navigation were not
    // held.
    ui.navigationHeld = true;
    rig.Stroke(SDL_SCANCODE_DOWN);
    rig.Stroke(SDL_SCANCODE_RETURN);
    EXPECT_EQ(ui.focused(), first);
    EXPECT_EQ(counter->clicks, 0);
}

struct RestingMouseCase {
    const char* name;
    bool keysUsed;  // a key stroke after the focus was put on the first button
};
void PrintTo(const RestingMouseCase& c, std::ostream* os) { *os << c.name; }

class FocusAndPointer : public ::testing::TestWithParam<RestingMouseCase> {};

// A mouse left resting on one button must not make two buttons look focused,
// whether the keys then move the focus or the game put it elsewhere (a panel
// opening under the mouse focuses its first control); moved onto a button,
// the mouse takes the focus, so Return presses what is lit.
TEST_P(FocusAndPointer, OneButtonLooksFocusedWhicheverHandIsInUse) {
    test::UiRig rig;
    ClickCounter* upper = nullptr;
    ClickCounter* lower = nullptr;
    Button* first = rig.AddButton("First", {640, 500}, upper);
    Button* second = rig.AddButton("Second", {640, 200}, lower);
    UISystem& ui = *rig.platform.ui;
    rig.MouseMove({640, 200});
    rig.Frame();
    // The rest of the test needs the mouse to be lighting Second before the focus is put
    // elsewhere, so it stops here if that is not so.
    ASSERT_EQ(second->state(), Selectable::State::Highlighted);
    ui.SetFocus(first);
    rig.Frame();
    // No button lies above First, so Up leaves the focus where it is. It only marks the keys as in
    // use, which lets both cases expect the same states.
    if (GetParam().keysUsed) rig.Stroke(SDL_SCANCODE_UP);
    EXPECT_EQ(first->state(), Selectable::State::Highlighted);
    EXPECT_EQ(second->state(), Selectable::State::Normal) << "the resting mouse lights nothing beside the focus";
    // A small move that stays on Second is enough to take the focus; resting there was not.
    rig.MouseMove({650, 210});
    rig.Frame();
    EXPECT_EQ(ui.focused(), second);
    EXPECT_EQ(first->state(), Selectable::State::Normal);
    EXPECT_EQ(second->state(), Selectable::State::Highlighted);
    rig.Stroke(SDL_SCANCODE_RETURN);
    EXPECT_EQ(lower->clicks, 1);
    EXPECT_EQ(upper->clicks, 0);
}

// A held arrow or d-pad steps through a menu as a held key repeats: once at
// the press, again after a moment, then steadily, and no more once let go.
class HeldDirection : public ::testing::TestWithParam<bool> {};  // true: the pad's d-pad

TEST_P(HeldDirection, StepsAgainAfterAMomentThenSteadilyUntilLetGo) {
    test::UiRig rig;
    ClickCounter* counter = nullptr;
    std::vector<Button*> column;
    for (int i = 0; i < 6; ++i) {
        // Row 0 sits at y 650 and row 5 at y 150, so each Down adds one to the row. Six rows leave
        // one beyond the last row expected, so the focus cannot seem to stop merely because the
        // column ended.
        column.push_back(rig.AddButton(("Row " + std::to_string(i)).c_str(), {640, 650.0f - 100 * i}, counter));
    }
    UISystem& ui = *rig.platform.ui;
    rig.Frame();
    ui.SetFocus(column[0]);
    // Sets the key or pad button down or up and leaves it so, unlike Stroke, because the repeat
    // depends on the direction staying held over many frames.
    auto hold = [&](bool down) {
        if (GetParam()) {
            rig.PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, down);
        } else {
            rig.Key(SDL_SCANCODE_DOWN, down);
        }
    };
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) rig.Frame();
    };
    hold(true);
    frames(1);
    EXPECT_EQ(ui.focused(), column[1]) << "the press steps at once";
    frames(20);
    EXPECT_EQ(ui.focused(), column[1]) << "then waits a moment";
    // After 21 held frames the focus is still on row 1; by frame 46 it has made three more steps,
    // to row 4.
    frames(25);
    EXPECT_EQ(ui.focused(), column[4]) << "then steps steadily";
    hold(false);
    // This wait is longer than the 25 frames that gave three steps, so a repeat that outlived the
    // release would show.
    frames(30);
    EXPECT_EQ(ui.focused(), column[4]);
}

INSTANTIATE_TEST_SUITE_P(Hands, HeldDirection, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "DPad" : "Arrow"); });

INSTANTIATE_TEST_SUITE_P(Hands, FocusAndPointer,
                         ::testing::Values(RestingMouseCase{"KeysUsed", true},
                                           RestingMouseCase{"FocusPutByTheGame", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Alt+Enter is the full-screen key: it toggles the window and presses nothing.
TEST(Submit, AltEnterPressesNothing) {
    test::UiRig rig;
    ClickCounter* counter = nullptr;
    Button* button = rig.AddButton("Button", {640, 360}, counter);
    rig.platform.ui->SetFocus(button);
    for (SDL_Scancode alt : {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT}) {
        // Alt goes down a frame before Return and comes up after it, so it is held for the whole
        // stroke.
        rig.Key(alt, true);
        rig.Frame();
        rig.Stroke(SDL_SCANCODE_RETURN);
        rig.Key(alt, false);
        rig.Frame();
    }
    EXPECT_EQ(counter->clicks, 0);
    // This also proves that the button had the focus and could be pressed, so the zero above is
    // due to Alt.
    rig.Stroke(SDL_SCANCODE_RETURN);
    EXPECT_EQ(counter->clicks, 1) << "Return alone still presses it";
}

TEST(Toggle, FlipsByClickOrConfirmShowsItsMarkAndTellsOnlyUserChanges) {
    test::UiRig rig;
    GameObject* o = rig.Element("Toggle", {640, 360}, {60, 60});
    o->AddComponent<Image>();
    auto* counter = o->AddComponent<ClickCounter>();
    auto* toggle = o->AddComponent<Toggle>();
    toggle->graphic = rig.Element("Check", {640, 360}, {40, 40}, o);
    // The call is looked up on the toggle's own object, where the ClickCounter sits, so its clicks
    // count the notifications sent.
    toggle->onValueChanged.push_back(UICall{o, "Hit"});
    rig.Frame();
    EXPECT_FALSE(toggle->graphic->activeSelf());
    rig.Click({640, 360});
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(toggle->graphic->activeSelf());
    rig.platform.ui->SetFocus(toggle);
    rig.Stroke(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(counter->clicks, 2);
    // The click and the Return each notified once, making 2. A change made by code still updates
    // the mark but leaves the count at 2.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->graphic->activeSelf());
    EXPECT_EQ(counter->clicks, 2);
}

}  // namespace
}  // namespace dw
