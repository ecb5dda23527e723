#pragma once

namespace dw {

class GameObject;
struct RaycastHit2D;

// What the bot knows of the game's hazards: which objects hurt and which of
// them a rocket clears.
class Hazards {
public:
    enum class Kind { None, Hurts, Killable };

    // Contact damage that hurts (killable as its data says); a sea mine that
    // has not gone off and a flame jet's column hurt (a mine is steered
    // around, not shot: its blast reaches the submarine).
    static Kind Of(const GameObject& o);
    static Kind Of(const RaycastHit2D& hit);
    // A hazard that moves by itself (a creature, a path mover, a spinning arm,
    // a chaser, a falling body) or burns in bursts (a flame jet): the lane rays
    // leave it to HazardReader, which follows it in time.
    static bool Predicted(const GameObject& o);
    static bool Predicted(const RaycastHit2D& hit);
};

}  // namespace dw
