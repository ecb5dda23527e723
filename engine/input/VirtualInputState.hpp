#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace dw {

// The named axes and buttons of the on-screen controls (joystick, buttons
// for touch or mouse). The game reads them next to the engine's own input
// and adds the two; nothing here is smoothed.
class VirtualInputState {
public:
    // Marks the start of a frame: presses and releases from now on belong to it.
    void BeginFrame(std::int64_t frame) { frame_ = frame; }

    void SetAxis(std::string_view name, float value);
    float GetAxis(std::string_view name) const;  // 0 for a name nothing has set

    // Several controls may hold the same button; it is up once all let go.
    void Press(std::string_view name);
    void Release(std::string_view name);
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;  // pressed during this frame
    bool GetButtonUp(std::string_view name) const;    // released during this frame

    // Every axis to 0 and every button up (say, when the controls go away).
    void Reset();

private:
    struct ButtonState {
        int holders = 0;
        std::int64_t downFrame = -1;
        std::int64_t upFrame = -1;
    };
    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, ButtonState, std::less<>> buttons_;
    std::int64_t frame_ = 0;
};

}  // namespace dw
