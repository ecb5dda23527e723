#include "engine/input/InputReplayer.hpp"

#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"

namespace dw {

InputReplayer::InputReplayer(World& world, InputSystem& input, InputRecording recording)
    : world_(world), input_(input), recording_(std::move(recording)) {}

void InputReplayer::BeginFrame() {
    InputRecording::Sample s = recording_.At(world_.time.frameCount());
    input_.InjectAxis("Horizontal", s.h);
    input_.InjectAxis("Vertical", s.v);
    input_.InjectButton("Shoot", s.shoot);
    input_.InjectButton("Dash", s.dash);
}

}  // namespace dw
