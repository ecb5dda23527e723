#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/System.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/physics/LayerMask.hpp"

namespace dw {

class InputSystem;
class Player;
class World;

// Plays a level through the same named inputs a person uses: it looks
// ahead along lanes of the screen for the one with the most open water it
// can reach, steers into it, keeps inside the screen and rides the scroll
// to the gate. It also plays in a window, for people to watch.
class Bot : public System {
public:
    Bot(World& world, InputSystem& input);

    int order() const override { return -250; }  // after input is polled, before a recorder reads it
    void BeginFrame() override;

    float lookAhead = 9;  // world units scanned ahead of the submarine
    int planEvery = 5;    // frames between two looks ahead (a person reacts about that fast)

private:
    // Open water ahead of x along the line at height y.
    float Clearance(float x, float y) const;
    float ChooseLane(const Player& player);

    World& world_;
    InputSystem& input_;
    LayerMask solid_ = 0;
    float lane_ = 0;       // the height it steers for
    bool braking_ = false;  // a wall is close ahead in its lane
    std::int64_t plannedAt_ = -1000;
    std::vector<float> open_;  // open water per lane, from the back of the submarine
};

}  // namespace dw
