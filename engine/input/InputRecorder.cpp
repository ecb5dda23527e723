#include "engine/input/InputRecorder.hpp"

#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/VirtualInput.hpp"

namespace dw {

InputRecorder::InputRecorder(World& world, std::filesystem::path file, InputRecording::Header header)
    : world_(world), file_(std::move(file)) {
    recording_.header = std::move(header);
}

void InputRecorder::BeginFrame() {
    InputRecording::Sample s;
    s.frame = world_.time.frameCount();
    s.h = Input::GetAxis("Horizontal") + VirtualInput::GetAxis("Horizontal");
    s.v = Input::GetAxis("Vertical") + VirtualInput::GetAxis("Vertical");
    s.shoot = Input::GetButton("Shoot") || VirtualInput::GetButton("Shoot");
    s.dash = Input::GetButton("Dash") || VirtualInput::GetButton("Dash");
    // The pause panel is no input: what the play needs of it is the frames it
    // stood still. The frame's time step was taken before any system ran (a
    // Resume pressed this frame has set the scale back to 1 already).
    s.still = world_.time.deltaTime() == 0;
    const InputRecording::Sample last = recording_.samples.empty() ? InputRecording::Sample{} : recording_.samples.back();
    if (!s.SameInput(last)) recording_.samples.push_back(s);
}

}  // namespace dw
