#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/PlayEnds.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/System.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/input/Key.hpp"

namespace dw {

class Button;
class GameObject;
class InputSystem;
class Selectable;
class World;

// The bot's hands between plays: it walks the menus with the d-pad and the
// A button as a gamepad player does, never by calling the game. From the
// main menu it opens the map, turns to the page of the highest level open,
// steers the focus onto that level and confirms; on the victory panel it
// takes Next, on a failure Retry, or with takeContinues the continue when
// one is on offer (the gems cover it). A full-screen ad it closes with its close
// button once that can be used. (Tutorial prompts the bot answers in play,
// with the control each teaches.) After its last play it lets go.
// With touch it taps each button instead, and turns the map's pages by
// swiping across it, one finger at a time through SDL's event queue.
class MenuPilot : public System {
public:
    // plays: how many plays it starts or goes on to (0: no limit).
    // touch: taps and swipes instead of the pad.
    MenuPilot(World& world, InputSystem& input, int plays, bool touch = false);

    int order() const override { return -260; }  // after input is polled, before the UI reads it
    void BeginFrame() override;

    int settleFrames = 6;  // frames between two presses, for panels and fades to settle
    bool takeContinues = false;  // a lost play's continue is taken when offered, instead of Retry

private:
    // The button it wants to press now, or null.
    Button* Wanted() const;
    Button* OnMap() const;
    Button* OnModal(const GameObject& modal) const;
    // The usable button whose click calls this method, if one is shown.
    Button* ButtonCalling(std::string_view method) const;
    // With takeContinues: the lost play's continue is on offer, so the play may go on.
    bool ContinueOffered() const;
    void Press(PadButton button);
    void Steer(Selectable& from, const Button& to);
    // Puts a finger down here; it slides `moves` times by `step`, a frame each, then lifts.
    void Touch(Vector2 at, Vector2 step = {}, int moves = 0);
    void MoveFinger();
    void Reach(Button& want);
    void CountPlays();

    World& world_;
    InputSystem& input_;
    int plays_;
    bool touch_;
    struct Gesture {
        bool down = false;
        Vector2 at;
        Vector2 step;
        int moves = 0;
    };
    Gesture finger_;
    PlayEnds playsEnded_;
    bool held_ = false;
    PadButton heldButton_ = PadButton::South;
    int wait_ = 0;
    Ref<Selectable> lastFocus_;
    bool triedVertical_ = false;  // the last steer went up or down
    int stuck_ = 0;               // steers that moved no focus
};

}  // namespace dw
