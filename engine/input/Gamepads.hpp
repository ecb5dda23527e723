#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/input/Key.hpp"

struct _SDL_GameController;

namespace dw {

// The connected gamepads (plugged in and out while the game runs), read
// through SDL's controller mappings, merged as if they were one pad.
class Gamepads {
public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Adds the mappings of a gamecontrollerdb-style file; false when it cannot be read.
    bool LoadMappings(const std::filesystem::path& file);

    void OnDeviceAdded(int deviceIndex);
    // True when the pad was one of the connected ones.
    bool OnDeviceRemoved(int instanceId);
    void OnButton(int instanceId, int button, bool down, std::int64_t frame);
    // A trigger's axis also presses or lets go of its PadButton, at half its travel.
    void OnAxis(int instanceId, int axis, std::int16_t value, std::int64_t frame);
    // Lets go of everything (the window lost focus).
    void ReleaseAll(std::int64_t frame);

    int connected() const { return static_cast<int>(opened_.size()); }
    bool Held(PadButton b) const;
    bool Down(PadButton b, std::int64_t frame) const;
    bool Up(PadButton b, std::int64_t frame) const;
    // The largest deflection of this SDL axis over all pads, -1..1.
    float Axis(int axis) const;

private:
    struct ControllerDeleter {
        void operator()(_SDL_GameController* c) const;
    };
    static constexpr int kAxes = 6;
    struct PadState {
        std::array<bool, kPadButtonCount> held{};
        std::array<float, kAxes> axes{};
    };
    std::map<int, std::unique_ptr<_SDL_GameController, ControllerDeleter>> opened_;
    std::map<int, PadState> pads_;
    std::array<std::int64_t, kPadButtonCount> downFrame_{};
    std::array<std::int64_t, kPadButtonCount> upFrame_{};
};

}  // namespace dw
