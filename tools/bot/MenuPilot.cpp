/*
 * Works through the menus one input at a time. BeginFrame first finishes a gesture or press
 * already under way, then lets the wait run out, and after that asks Wanted which button the
 * present screen calls for. The answer is looked up anew from the game's state on each such turn,
 * so a screen that changes meanwhile needs no handling of its own. With the pad, Steer moves the
 * focus a step toward that button until it can be confirmed; with touch, Reach taps it or swipes.
 */
#include "tools/bot/MenuPilot.hpp"

#include <cmath>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SwipeArea.hpp"
#include "engine/ui/UISystem.hpp"
#include "flow/GameManager.hpp"
#include "session/CampaignLevels.hpp"
#include "session/GlobalValue.hpp"
#include "ui/Level.hpp"
#include "ui/MainMenuHomeScene.hpp"
#include "ui/World_1.hpp"

namespace dw {
namespace {

bool Calls(const Button& b, std::string_view method) {
    for (const UICall& c : b.onClick) {
        if (c.method == method) return true;
    }
    return false;
}

// A selectable without a RectTransform counts as lying at the origin.
Vector2 CentreOf(const Selectable& s) {
    const RectTransform* rect = s.GetComponent<RectTransform>();
    return rect ? rect->screenRect().center() : Vector2{};
}

constexpr std::int64_t kMenuFinger = 9;  // never one of the bot's fingers in play
constexpr int kSwipeMoves = 5;
constexpr float kSwipeStep = 45;         // design pixels a frame

}  // namespace

MenuPilot::MenuPilot(World& world, InputSystem& input, int plays, bool touch)
    : world_(world), input_(input), plays_(plays), touch_(touch) {}

// Puts the finger down now; the slides and the lift come from MoveFinger on later frames. With
// moves at 0 it lifts on the next frame, which makes a tap. The wait set here starts to run down
// after the lift, because BeginFrame serves the finger first.
void MenuPilot::Touch(Vector2 at, Vector2 step, int moves) {
    InputSystem::PushFinger(kMenuFinger, PointerPhase::Down, at);
    finger_ = {true, at, step, moves};
    wait_ = settleFrames;
}

void MenuPilot::MoveFinger() {
    if (finger_.moves > 0) {
        finger_.at = finger_.at + finger_.step;
        --finger_.moves;
        InputSystem::PushFinger(kMenuFinger, PointerPhase::Move, finger_.at);
        return;
    }
    InputSystem::PushFinger(kMenuFinger, PointerPhase::Up, finger_.at);
    finger_.down = false;
}

// Turning the map's page becomes a swipe when an active swipe area exists; any other button, or a
// page button without such an area, is tapped. When the tap is held back, wait_ stays as it is, so
// the next frame tries again.
void MenuPilot::Reach(Button& want) {
    const SwipeArea* swipe = world_.FindObjectOfType<SwipeArea>();
    const bool turn = Calls(want, "Next") || Calls(want, "Pre");
    if (turn && swipe && swipe->gameObject().activeInHierarchy()) {
        const RectTransform* area = swipe->GetComponent<RectTransform>();
        // The finger drags left for the next page and right for the previous one, 5 moves of 45
        // pixels, 225 in all.
        const float way = Calls(want, "Next") ? -1.0f : 1.0f;
        Touch(area ? area->screenRect().center() : Vector2{640, 360}, {way * kSwipeStep, 0}, kSwipeMoves);
        return;
    }
    // Only what a finger would hit there: a button still fading in waits.
    UISystem* ui = world_.GetSystem<UISystem>();
    const Vector2 at = CentreOf(want);
    if (ui && ui->Pick(at) == &want) Touch(at);
}

void MenuPilot::CountPlays() { playsEnded_.Note(world_.report); }

// The button goes up on the next frame, then the wait counts down. With settleFrames at 6, a press
// on frame 0 is released on frame 1, frames 2 to 7 count down, and frame 8 can act again.
void MenuPilot::Press(PadButton button) {
    input_.InjectPadButton(button, true);
    held_ = true;
    heldButton_ = button;
    wait_ = settleFrames;
}

// Several panels may hold a button with the same method, so those the UI would not focus now are
// passed over. Without a UISystem the first match is taken.
Button* MenuPilot::ButtonCalling(std::string_view method) const {
    UISystem* ui = world_.GetSystem<UISystem>();
    for (Button* b : world_.FindObjectsOfType<Button>()) {
        if (Calls(*b, method) && (!ui || ui->CanFocus(*b))) return b;
    }
    return nullptr;
}

bool MenuPilot::ContinueOffered() const {
    const GameManager* game = GameManager::Instance;
    return takeContinues && game && game->session.ContinueOffered();
}

Button* MenuPilot::OnMap() const {
    World_1* map = world_.FindObjectOfType<World_1>();
    if (!map) return nullptr;
    // The next level to play, held to the campaign's range: with 30 levels, 4 passed gives 5 and
    // 30 passed stays at 30. The outer max keeps it at 1 or more even when the count is 0.
    int want = std::max(1, std::min(GlobalValue::LevelPass() + 1, CampaignLevels::Count(world_)));
    for (std::size_t page = 0; page < map->Panels.size(); ++page) {
        const GameObject* panel = map->Panels[page].get();
        if (!panel) continue;
        std::vector<Level*> levels;
        panel->GetComponentsInChildren(levels, true);
        for (Level* level : levels) {
            if (level->ID != want) continue;
            // The page the level sits on decides the way to turn: a level on page 2 while page 0
            // shows gives Next, and the following calls turn again until the pages agree.
            if (static_cast<int>(page) == map->page()) return level->GetComponent<Button>();
            return ButtonCalling(static_cast<int>(page) > map->page() ? "Next" : "Pre");
        }
    }
    return nullptr;
}

Button* MenuPilot::OnModal(const GameObject& modal) const {
    UISystem* ui = world_.GetSystem<UISystem>();
    std::vector<Button*> buttons;
    modal.GetComponentsInChildren(buttons, false);
    for (Button* b : buttons) {
        // Until one of its buttons can take the focus the modal yields null, and BeginFrame
        // presses nothing.
        if (ui && ui->CanFocus(*b)) return b;
    }
    return nullptr;
}

Button* MenuPilot::Wanted() const {
    // A full-screen ad first: its close button, once it offers one.
    if (UISystem* ui = world_.GetSystem<UISystem>(); ui && ui->modal()) return OnModal(*ui->modal());
    // While a GameManager exists the main menu is not looked at, and any state but Success or
    // GameOver yields null, which keeps the pilot's hands off during play.
    if (GameManager* game = GameManager::Instance) {
        switch (game->session.state) {
            case GameState::Success:
                return ButtonCalling("LoadNextLevel");
            case GameState::GameOver:
                if (ContinueOffered()) return ButtonCalling("TakeContinue");
                return ButtonCalling("RestarLevel");
            default:
                return nullptr;
        }
    }
    MainMenuHomeScene* menu = MainMenuHomeScene::Instance;
    if (!menu || menu->loading()) return nullptr;
    if (menu->CampaignCompleteUI && menu->CampaignCompleteUI->activeInHierarchy()) return ButtonCalling("Close");
    if (menu->Levels && menu->Levels->activeInHierarchy()) return OnMap();
    return ButtonCalling("NewGame");
}

void MenuPilot::Steer(Selectable& from, const Button& to) {
    Vector2 d = CentreOf(to) - CentreOf(from);
    bool vertical = std::fabs(d.y) > std::fabs(d.x);
    // Focus that did not move last time: the way there is around the other axis.
    if (&from == lastFocus_.get() && stuck_ > 0) vertical = !triedVertical_;
    // Updated after the axis is chosen, so the same axis gets a second try: the first steer from a
    // focus leaves 0, the second leaves 1, and from the third on, the axis alternates until the
    // focus moves.
    stuck_ = &from == lastFocus_.get() ? stuck_ + 1 : 0;
    lastFocus_ = &from;
    triedVertical_ = vertical;
    if (vertical) {
        Press(d.y > 0 ? PadButton::DpadUp : PadButton::DpadDown);
    } else {
        Press(d.x > 0 ? PadButton::DpadRight : PadButton::DpadLeft);
    }
}

void MenuPilot::BeginFrame() {
    // Stands before every early return, so the world's report is noted on frames spent on a
    // gesture, a release or a wait too.
    CountPlays();
    if (finger_.down) {
        MoveFinger();
        return;
    }
    if (held_) {
        // One frame down, one up: each press is a new one.
        input_.InjectPadButton(heldButton_, false);
        held_ = false;
        return;
    }
    if (wait_ > 0) {
        --wait_;
        return;
    }
    // A continue that would be taken holds off the stop, since the play just counted as ended may
    // still go on.
    if (plays_ > 0 && playsEnded_.count() >= plays_ && !ContinueOffered()) return;
    Button* want = Wanted();
    UISystem* ui = world_.GetSystem<UISystem>();
    if (!want || !ui) return;
    if (touch_) {
        Reach(*want);
        return;
    }
    Selectable* focused = ui->focused();
    if (focused == want) {
        if (const Level* level = want->GetComponent<Level>()) Log::Info("bot: making for level " + std::to_string(level->ID));
        Press(PadButton::South);
    } else if (!focused || !ui->CanFocus(*focused)) {
        Press(PadButton::DpadDown);  // the panel on top then focuses its first button
    } else {
        Steer(*focused, *want);
    }
}

}  // namespace dw
