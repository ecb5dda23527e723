#include "engine/input/InputRecorder.hpp"

#include "engine/core/CrashReport.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/VirtualInput.hpp"

namespace dw {

InputRecorder::InputRecorder(World& world, std::filesystem::path file, InputRecording::Header header)
    : world_(world), out_(std::move(file)) {
    recording_.header = std::move(header);
    unwritten_ = recording_.HeaderLine();
    Flush();
    CrashReport::KeepOnCrash(out_.temporary(), out_.target());
}

void InputRecorder::BeginFrame() {
    // The choices the game took up last frame come before this frame's input.
    NoteChoices();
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
    if (!s.SameInput(last)) {
        recording_.samples.push_back(s);
        unwritten_ += InputRecording::SampleLine(s);
    }
    if (std::chrono::steady_clock::now() - lastFlush_ >= std::chrono::duration<double>(flushSeconds)) Flush();
}

void InputRecorder::NoteChoices() {
    const InputSystem* input = InputSystem::current();
    if (!input) return;
    const auto& taken = input->takenChoices();
    for (; recorded_ < taken.size(); ++recorded_) {
        const InputRecording::Choice choice{taken[recorded_].first, taken[recorded_].second};
        recording_.choices.push_back(choice);
        unwritten_ += InputRecording::ChoiceLine(choice);
    }
}

void InputRecorder::Flush() {
    out_.Append(unwritten_);
    unwritten_.clear();
    lastFlush_ = std::chrono::steady_clock::now();
}

bool InputRecorder::Save() {
    NoteChoices();
    Flush();
    CrashReport::KeepOnCrash({}, {});
    if (out_.Commit()) return true;
    Log::Error("cannot write the replay file " + out_.target().string() + ": " + out_.error());
    return false;
}

}  // namespace dw
