/*
 * Holds the on-screen controls' axis values and counts how many controls hold each button. Presses
 * and releases are stamped with the frame number given to BeginFrame, and the down and up queries
 * compare against it, so they turn false by themselves when the number moves on.
 */
#include "engine/input/VirtualInputState.hpp"

namespace dw {

void VirtualInputState::SetAxis(std::string_view name, float value) {
    auto it = axes_.find(name);
    if (it == axes_.end()) {
        axes_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

float VirtualInputState::GetAxis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void VirtualInputState::Press(std::string_view name) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), ButtonState{}).first;
    // Only the first holder stamps the press: a second control takes the count from 1 to 2 and
    // leaves downFrame alone.
    if (it->second.holders++ == 0) it->second.downFrame = frame_;
}

void VirtualInputState::Release(std::string_view name) {
    auto it = buttons_.find(name);
    // A release without a matching press is ignored, so the count cannot go negative and swallow a
    // later press.
    if (it == buttons_.end() || it->second.holders == 0) return;
    if (--it->second.holders == 0) it->second.upFrame = frame_;
}

bool VirtualInputState::GetButton(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.holders > 0;
}

bool VirtualInputState::GetButtonDown(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.downFrame == frame_;
}

bool VirtualInputState::GetButtonUp(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.upFrame == frame_;
}

void VirtualInputState::Reset() {
    for (auto& [name, value] : axes_) value = 0;
    for (auto& [name, state] : buttons_) {
        // Only buttons that were held get a release stamp, so GetButtonUp stays false for the idle
        // ones.
        if (state.holders > 0) state.upFrame = frame_;
        state.holders = 0;
    }
}

}  // namespace dw
