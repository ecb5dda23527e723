#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.hpp"

namespace dw {

class InputSystem;
class OnScreenButton;
class OnScreenJoystick;
class World;

// The bot's hands in play: what it wants (a stick deflection, Shoot and Dash
// held or not) reaches the game either as the engine's named inputs, or,
// for touch, as fingers on the on-screen controls sent through SDL's event
// queue as a touch screen sends them. One finger steers with the stick, one
// holds each button; where a control is not shown the finger has nothing to
// press, as a player's would not. While the controls are hidden it first
// taps open water, which brings them up.
class BotHands {
public:
    BotHands(World& world, InputSystem& input, bool touch) : world_(world), input_(input), touch_(touch) {}

    void Steer(float horizontal, float vertical);
    void Hold(std::string_view button, bool held);
    // Sends this frame's wishes as fingers (touch only; named inputs take effect at once).
    void Send();

    bool touch() const { return touch_; }

private:
    struct Finger {
        std::int64_t id = 0;
        bool down = false;
        bool wanted = false;
    };
    void SendStick(const OnScreenJoystick& stick);
    void SendButton(Finger& finger, std::string_view name);
    OnScreenButton* ButtonNamed(std::string_view name) const;

    World& world_;
    InputSystem& input_;
    bool touch_;
    Vector2 wantedStick_;
    Finger stick_{1};
    Vector2 stickFrom_;  // where the stick finger came down
    Finger shoot_{2};
    Finger dash_{3};
    bool tapping_ = false;  // a finger is on open water, to bring the controls up
    mutable std::vector<OnScreenButton*> buttons_;  // kept, so that looking them up allocates nothing
};

}  // namespace dw
