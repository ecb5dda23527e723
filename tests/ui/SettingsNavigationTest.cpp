#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UISystem.hpp"
#include "support/ShippedScene.hpp"

namespace dw {
namespace {

using test::ShippedScene;

constexpr SDL_Scancode kArrows[] = {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT};

// The settings panel as the keyboard walks it, whatever rows it holds: every
// control that can take the focus, and where each arrow takes the focus from it.
class SettingsWalk {
public:
    SettingsWalk() {
        s.Frame(2);
        Press(s.Object("Menu/Home/Settings"));
        s.Frame(2);
        panel = s.Object("Menu/Settings/Window");
        std::vector<Selectable*> all;
        panel->GetComponentsInChildren<Selectable>(all);
        for (Selectable* c : all) {
            if (c->interactable && c->navigable()) controls.push_back(c);
        }
    }
    // Focuses from and presses one arrow: where the focus went.
    Selectable* Step(Selectable* from, SDL_Scancode arrow) {
        ui().SetFocus(from);
        s.Key(arrow);
        return ui().focused();
    }
    UISystem& ui() { return *s.world.GetSystem<UISystem>(); }
    float X(const Selectable* c) { return c->GetComponent<RectTransform>()->screenRect().center().x; }

    ShippedScene s{"Menu"};
    GameObject* panel = nullptr;
    std::vector<Selectable*> controls;

private:
    void Press(GameObject* button) {
        ASSERT_NE(button, nullptr);
        ui().SetFocus(button->GetComponent<Selectable>());
        s.Key(SDL_SCANCODE_RETURN);
    }
};

TEST(SettingsNavigation, EveryControlReachesEveryOtherByArrows) {
    SettingsWalk walk;
    ASSERT_GT(walk.controls.size(), 10u);
    std::map<Selectable*, std::set<Selectable*>> next;
    for (Selectable* from : walk.controls) {
        for (SDL_Scancode arrow : kArrows) next[from].insert(walk.Step(from, arrow));
    }
    for (Selectable* start : walk.controls) {
        std::set<Selectable*> reached{start};
        std::vector<Selectable*> todo{start};
        while (!todo.empty()) {
            Selectable* at = todo.back();
            todo.pop_back();
            for (Selectable* to : next[at]) {
                if (to && reached.insert(to).second) todo.push_back(to);
            }
        }
        for (Selectable* c : walk.controls)
            EXPECT_TRUE(reached.count(c)) << c->gameObject().name << " cannot be reached from " << start->gameObject().name;
    }
}

// A row on either side reaches the other column with its own arrow, a slider
// once it has run to its end, whatever the value it started at.
TEST(SettingsNavigation, LeftAndRightCrossBetweenTheColumnsFromEveryRow) {
    SettingsWalk walk;
    const float middle = walk.panel->GetComponent<RectTransform>()->screenRect().center().x;
    for (Selectable* from : walk.controls) {
        const bool left = walk.X(from) < middle;
        walk.ui().SetFocus(from);
        for (int press = 0; press < 40 && (walk.X(walk.ui().focused()) < middle) == left; ++press)
            walk.s.Key(left ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_LEFT);
        EXPECT_NE(walk.X(walk.ui().focused()) < middle, left)
            << from->gameObject().name << " (" << from->transform().parent()->gameObject().name << ") stays in its column";
    }
}

}  // namespace
}  // namespace dw
