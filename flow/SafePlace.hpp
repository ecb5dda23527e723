#pragma once
#include <vector>

#include "engine/core/Vector2.hpp"
#include "engine/core/Vector3.hpp"

namespace dw {

class Player;
class World;

// Where a submarine brought back by a continue can be put: inside the view, clear of rock and hazards with room
// to spare, off the line of every laser of a field still running, and near where it was shortly before its end.
class SafePlace {
public:
    static constexpr float kRoom = 0.6f;      // units of open water around the hull
    static constexpr float kLaserRoom = 0.8f;  // units between the hull and a laser's line

    // The clear place nearest to `before` in the submarine's view (the view it last saw): from a little inside
    // the left edge towards the middle, at any height. Where nothing is clear, `before` brought into the view.
    static Vector3 Find(World& world, const Player& player, Vector2 before);
    // Whether the hull fits at `at` with room to spare, and off every running laser's line.
    static bool Clear(World& world, const Player& player, Vector2 at);

private:
    // The heights of the lasers of every field that has not ended.
    static std::vector<float> LaserLines(World& world);
    static bool Clear(World& world, const Player& player, Vector2 at, const std::vector<float>& lasers);
};

}  // namespace dw
