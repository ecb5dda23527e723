/*
 * Checks what happens when a key or pad button is bound to one place while another may already
 * hold it. Each table row changes the default bindings, asks BindingConflict::Find who holds the
 * input, and compares the reported holder and exchange. When there is a conflict, Apply then
 * changes the same bindings, and the lists on both sides are compared. A second test runs Find
 * over the defaults themselves, place by place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/input/BindingConflict.hpp"

namespace dw {
namespace {

// A key or pad button added to a place, against the default bindings as a case changes them.
struct Case {
    // Becomes part of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    // Null leaves the default bindings as they are.
    std::function<void(InputBindings&)> setUp;
    BindingPlace to;
    BindingConflict::Input input;
    std::optional<BindingPlace> holder;             // none: no conflict
    // What the holder gets in return, or none for a plain move. It is not compared when no
    // conflict is expected, and neither are the two lists below.
    std::optional<BindingConflict::Input> exchanged;
    std::vector<Key> keysAfter;                     // the new place's and the holder's keys after Apply
    std::vector<Key> holderKeysAfter;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Replaces the whole list. The name must be a known one, since the pointer from Keys is used
// unchecked.
void SetKeys(InputBindings& b, const char* name, int direction, std::vector<Key> keys) { *b.Keys(name, direction) = keys; }

// In the swap row Dash holds only K and Shoot holds Space and J. Taking K would empty Dash, so
// Shoot's first key, Space, goes back: Shoot ends with J and K, Dash with Space.
const Case kCases[] = {
    {"AFreeKeyIsNoConflict", nullptr, {"Shoot", 0}, Key::L, std::nullopt, std::nullopt, {}, {}},
    {"AKeyOfItsOwnIsNoConflict", nullptr, {"Shoot", 0}, Key::J, std::nullopt, std::nullopt, {}, {}},
    {"MovesWhenTheHolderKeepsAnotherKey", nullptr, {"Shoot", 0}, Key::K, BindingPlace{"Dash", 0}, std::nullopt,
     {Key::Space, Key::J, Key::K}, {Key::LeftShift}},
    {"SwapsWhenTheHolderWouldBeLeftWithNone", [](InputBindings& b) { SetKeys(b, "Dash", 0, {Key::K}); }, {"Shoot", 0},
     Key::K, BindingPlace{"Dash", 0}, Key::Space, {Key::J, Key::K}, {Key::Space}},
    {"MovesWhenThereIsNothingToGiveBack",
     [](InputBindings& b) {
         SetKeys(b, "Dash", 0, {Key::K});
         SetKeys(b, "Shoot", 0, {});
     },
     {"Shoot", 0}, Key::K, BindingPlace{"Dash", 0}, std::nullopt, {Key::K}, {}},
    {"TheOtherSideOfAnAxisIsAnotherPlace", nullptr, {"Vertical", 1}, Key::S, BindingPlace{"Vertical", -1}, std::nullopt,
     {Key::UpArrow, Key::W, Key::S}, {Key::DownArrow}},
    {"PadButtonsConflictAmongThemselves", nullptr, {"Shoot", 0}, PadButton::East, BindingPlace{"Dash", 0}, std::nullopt,
     {Key::Space, Key::J}, {Key::LeftShift, Key::K}},
};

class BindingConflictTest : public ::testing::TestWithParam<Case> {};

TEST_P(BindingConflictTest, FindsTheHolderAndMovesTheInputWithoutLeavingItEmptyHanded) {
    const Case& c = GetParam();
    InputBindings bindings = InputBindings::Defaults();
    if (c.setUp) c.setUp(bindings);
    const std::optional<BindingConflict> conflict = BindingConflict::Find(bindings, c.to, c.input);
    // Stops here on a mismatch, because the lines below dereference both optionals.
    ASSERT_EQ(conflict.has_value(), c.holder.has_value());
    if (!conflict) return;
    EXPECT_EQ(conflict->holder, *c.holder);
    EXPECT_EQ(conflict->exchanged, c.exchanged);
    // A copy, because Apply changes the list behind the pointer.
    const std::vector<PadButton> padBefore = *bindings.PadButtons(c.to.name, c.to.direction);
    conflict->Apply(bindings);
    EXPECT_EQ(*bindings.Keys(c.to.name, c.to.direction), c.keysAfter);
    EXPECT_EQ(*bindings.Keys(c.holder->name, c.holder->direction), c.holderKeysAfter);
    // The table lists only keys, so a pad row's buttons are checked here: the new one goes last
    // and the holder no longer has it.
    if (const PadButton* button = std::get_if<PadButton>(&c.input)) {
        std::vector<PadButton> expected = padBefore;
        expected.push_back(*button);
        EXPECT_EQ(*bindings.PadButtons(c.to.name, c.to.direction), expected);
        const std::vector<PadButton>& held = *bindings.PadButtons(c.holder->name, c.holder->direction);
        EXPECT_EQ(std::count(held.begin(), held.end(), *button), 0);
    }
    EXPECT_FALSE(BindingConflict::Find(bindings, c.to, c.input)) << "once moved, it is the place's own";
}

INSTANTIATE_TEST_SUITE_P(Cases, BindingConflictTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The shipped bindings give no key or pad button to two actions: taken off
// its own place, each one is free.
TEST(BindingConflictTest, TheDefaultsBindNothingTwice) {
    const InputBindings defaults = InputBindings::Defaults();
    std::vector<BindingPlace> places;
    for (const ButtonBinding& b : defaults.buttons) places.push_back({b.name, 0});
    // An axis counts as two places, one for each direction, while a button uses direction 0.
    for (const AxisBinding& a : defaults.axes) places.insert(places.end(), {{a.name, -1}, {a.name, 1}});
    for (const BindingPlace& place : places) {
        InputBindings copy = defaults;
        for (Key key : *copy.Keys(place.name, place.direction)) {
            InputBindings without = defaults;
            // A place that already has the key gets no conflict, so without this erase the check
            // could pass even if another action shared it.
            std::erase(*without.Keys(place.name, place.direction), key);
            EXPECT_FALSE(BindingConflict::Find(without, place, key)) << place.name << " " << place.direction;
        }
        for (PadButton button : *copy.PadButtons(place.name, place.direction)) {
            InputBindings without = defaults;
            std::erase(*without.PadButtons(place.name, place.direction), button);
            EXPECT_FALSE(BindingConflict::Find(without, place, button)) << place.name << " " << place.direction;
        }
    }
}

}  // namespace
}  // namespace dw
