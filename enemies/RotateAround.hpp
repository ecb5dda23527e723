#pragma once
#include "engine/core/World.hpp"
#include "session/IListener.hpp"

namespace dw {

// Spins its object about its own depth axis by a fixed angle every rendered
// frame (so the spin follows the frame rate), not while the game is paused
// or the play's stop-moving notice holds.
class RotateAround : public Behaviour, public IListener {
public:
    enum class Type { Clk = 0, CClk = 1 };

    Type rotateType = Type::Clk;  // clockwise or counter-clockwise as the camera sees it
    float speed = 0.5f;           // degrees per rendered frame; the sign is ignored

    static void Reflect(TypeBuilder<RotateAround>& t);

    void Update() override;

    // Degrees it turns in one frame, counter-clockwise positive.
    float StepDegrees() const;

    void IOnStopMovingOn() override;
    void IOnStopMovingOff() override { isStop = false; }

    bool IsStopped() const { return isStop; }

private:
    bool isStop = false;
};

}  // namespace dw
