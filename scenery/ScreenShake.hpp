#pragma once
#include "engine/core/World.hpp"

namespace dw {

// A short shake of the view when the submarine is hit or a mine goes off,
// unless the player turned screen shake off. Only the drawing moves (the
// camera's drawOffset): the camera itself, what it takes for the screen's
// edges and every replay stay where they are. The shake is a fixed wobble
// of time, so it draws nothing from the game's random source either.
class ScreenShake : public Behaviour {
public:
    float strength = 0;   // world units at the start of the shake
    float seconds = 0;    // how long it lasts
    float left = 0;       // seconds still to shake

    static void Reflect(TypeBuilder<ScreenShake>& t);

    // Shakes the world's main camera (a shake already under way takes the stronger of the two).
    static void Kick(World& world, float strength, float seconds);

    void Update() override;
    void OnDisable() override;
};

}  // namespace dw
