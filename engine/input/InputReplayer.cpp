/*
 * Feeds a recording into the input system at the start of each frame and sets the next frame's
 * time scale at its end, using the world's frame count as index.
 */
#include "engine/input/InputReplayer.hpp"

#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"

namespace dw {

InputReplayer::InputReplayer(World& world, InputSystem& input, InputRecording recording)
    : world_(world), input_(input), recording_(std::move(recording)) {
    input_.choicesReplayed = true;
    // The first frame gets its time scale here, because no AfterFrame has run before it.
    HoldStill(world_.time.frameCount());
}

void InputReplayer::HoldStill(std::int64_t frame) {
    // Older files do not mark the frames: the game keeps its own time scale.
    if (recording_.header.version < 2) return;
    world_.time.timeScale = recording_.At(frame).still ? 0.0f : 1.0f;
}

void InputReplayer::AfterFrame() { HoldStill(world_.time.frameCount()); }

void InputReplayer::BeginFrame() {
    InputRecording::Sample s = recording_.At(world_.time.frameCount());
    input_.InjectAxis("Horizontal", s.h);
    input_.InjectAxis("Vertical", s.v);
    input_.InjectButton("Shoot", s.shoot);
    input_.InjectButton("Dash", s.dash);
    const std::int64_t frame = world_.time.frameCount();
    // Choices are in frame order, so the index only moves forward; one from an earlier frame is
    // passed over unplayed.
    for (; nextChoice_ < recording_.choices.size() && recording_.choices[nextChoice_].frame <= frame; ++nextChoice_) {
        if (recording_.choices[nextChoice_].frame == frame) input_.ReplayChoice(recording_.choices[nextChoice_].name);
    }
}

}  // namespace dw
