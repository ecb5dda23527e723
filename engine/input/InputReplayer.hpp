#pragma once
#include <cstddef>

#include "engine/core/System.hpp"
#include "engine/input/InputRecording.hpp"

namespace dw {

class InputSystem;
class World;

// Plays a recording back through the engine's own named inputs, frame by
// frame, and holds the play still on the frames it stood still when it was
// recorded (a pause leaves no input, only frames in which nothing moved), so
// every later input meets the play at the same moment. The player's choices
// on menus that shape the play (a continue) come from the file too, on their
// frames, and the player's own are ignored.
class InputReplayer : public System {
public:
    InputReplayer(World& world, InputSystem& input, InputRecording recording);

    int order() const override { return -250; }  // right after input is polled
    void BeginFrame() override;
    // The next frame's time scale, set before the frame takes its time step.
    void AfterFrame() override;

private:
    void HoldStill(std::int64_t frame);

    World& world_;
    InputSystem& input_;
    InputRecording recording_;
    std::size_t nextChoice_ = 0;
};

}  // namespace dw
