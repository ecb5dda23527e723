#pragma once
#include "engine/core/System.hpp"
#include "engine/input/InputRecording.hpp"

namespace dw {

class InputSystem;
class World;

// Plays a recording back through the engine's own named inputs, frame by frame.
class InputReplayer : public System {
public:
    InputReplayer(World& world, InputSystem& input, InputRecording recording);

    int order() const override { return -250; }  // right after input is polled
    void BeginFrame() override;

private:
    World& world_;
    InputSystem& input_;
    InputRecording recording_;
};

}  // namespace dw
