/*
 * Opens and closes SDL controllers as they come and go, and merges their buttons and axes into one
 * virtual pad. Held buttons and axis values are kept per pad, while the frame of the last press
 * and release is kept per button for all pads together. Down and Up compare those frames with the
 * one asked about, so the events and the queries must use the same frame counter.
 */
#include "engine/input/Gamepads.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/platform/SdlHandles.hpp"

namespace dw {

void Gamepads::ControllerDeleter::operator()(_SDL_GameController* c) const { SDL_GameControllerClose(c); }

Gamepads::Gamepads() {
    // No real frame has the number -1, so nothing reads as pressed or released in frame 0.
    downFrame_.fill(-1);
    upFrame_.fill(-1);
}

Gamepads::~Gamepads() = default;

bool Gamepads::LoadMappings(const std::filesystem::path& file) {
    int added = SDL_GameControllerAddMappingsFromFile(file.string().c_str());
    if (added < 0) return false;
    Log::Info("gamepad mappings from " + file.string() + ": " + std::to_string(added));
    return true;
}

void Gamepads::OnDeviceAdded(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning(std::string("a gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    // SDL's device index is good only for opening and can change as pads come and go; events name
    // a pad by its instance id, so that is the key of both maps.
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (opened_.count(id)) {
        // Already ours (SDL reports pads present at start as added too); drop the extra reference.
        SDL_GameControllerClose(c);
        return;
    }
    // From here the map owns the controller, and erasing the entry closes it.
    opened_[id].reset(c);
    const char* name = SDL_GameControllerName(c);
    Log::Info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
}

bool Gamepads::OnDeviceRemoved(int instanceId) {
    pads_.erase(instanceId);
    if (opened_.erase(instanceId) == 0) return false;
    Log::Info("gamepad disconnected");
    return true;
}

void Gamepads::OnButton(int instanceId, int button, bool down, std::int64_t frame) {
    if (button < 0 || button >= kPadButtonCount) return;
    PadState& pad = pads_[instanceId];
    // A report that changes nothing is dropped, so the frame stays that of the real change. OnAxis
    // relies on this, as it reports a pulled trigger again with each movement.
    if (pad.held[button] == down) return;
    pad.held[button] = down;
    (down ? downFrame_ : upFrame_)[button] = frame;
}

void Gamepads::OnAxis(int instanceId, int axis, std::int16_t value, std::int64_t frame) {
    if (axis < 0 || axis >= kAxes) return;
    // SDL's range runs from -32768 to 32767, so the lowest value would come out just below -1
    // without the limit.
    pads_[instanceId].axes[axis] = std::max(-1.0f, static_cast<float>(value) / 32767.0f);
    const bool pulled = value > 16384;
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) OnButton(instanceId, static_cast<int>(PadButton::LeftTrigger), pulled, frame);
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) OnButton(instanceId, static_cast<int>(PadButton::RightTrigger), pulled, frame);
}

// Marks a release only for buttons that were held, so Up answers for those in this frame and stays
// quiet for the rest.
void Gamepads::ReleaseAll(std::int64_t frame) {
    for (auto& [id, pad] : pads_) {
        for (int b = 0; b < kPadButtonCount; ++b) {
            if (pad.held[b]) upFrame_[b] = frame;
            pad.held[b] = false;
        }
        pad.axes.fill(0);
    }
}

bool Gamepads::Held(PadButton b) const {
    for (const auto& [id, pad] : pads_) {
        if (pad.held[static_cast<int>(b)]) return true;
    }
    return false;
}

bool Gamepads::Down(PadButton b, std::int64_t frame) const { return downFrame_[static_cast<int>(b)] == frame; }

// If two pads hold the same button and one lets go, the merged button is still held, so this is
// not yet a release.
bool Gamepads::Up(PadButton b, std::int64_t frame) const { return upFrame_[static_cast<int>(b)] == frame && !Held(b); }

float Gamepads::Axis(int axis) const {
    if (axis < 0 || axis >= kAxes) return 0;
    float best = 0;
    for (const auto& [id, pad] : pads_) {
        // Compares sizes but keeps the sign: -0.8 on one pad beats 0.5 on another, and the answer
        // is -0.8.
        if (std::abs(pad.axes[axis]) > std::abs(best)) best = pad.axes[axis];
    }
    return best;
}

}  // namespace dw
