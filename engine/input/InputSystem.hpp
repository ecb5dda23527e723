#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/input/AxisRamp.hpp"
#include "engine/input/Gamepads.hpp"
#include "engine/input/InputDevice.hpp"
#include "engine/input/InputBindings.hpp"
#include "engine/input/Key.hpp"
#include "engine/input/PointerEvent.hpp"
#include "engine/input/VirtualInputState.hpp"

union SDL_Event;

namespace dw {

class World;
namespace sdl {
class Subsystem;
}

// The engine's input: SDL's events polled at the start of every frame into
// keys, gamepad buttons and sticks, the named axes and buttons of the
// bindings, pointer presses for the UI and the window's focus and quit
// requests. The headless runner, replays and the bot can feed the named
// axes and buttons directly (Inject...).
class InputSystem : public System {
public:
    // gamepads: open SDL's game controller support (a headless run, which can
    // have no pad, goes without it and its device polling every frame).
    explicit InputSystem(World& world, InputBindings bindings = InputBindings::Defaults(), bool gamepads = true);
    ~InputSystem() override;

    // The newest input system still alive, or nullptr: the documented single
    // instance behind the static Input and VirtualInput calls.
    static InputSystem* current();

    int order() const override { return -300; }
    void BeginFrame() override;

    // A named axis in -1..1: keys and d-pad through the ramp, the stick as it
    // is, whichever is deflected further. 0 for an unknown name.
    float GetAxis(std::string_view name) const;
    // The same without the ramp: keys give exactly -1, 0 or 1.
    float GetAxisRaw(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;  // went down this frame
    bool GetButtonUp(std::string_view name) const;    // went up this frame

    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    bool GetPadButton(PadButton button) const { return pads_.Held(button); }
    bool GetPadButtonDown(PadButton button) const { return pads_.Down(button, frame_); }
    int connectedGamepads() const { return pads_.connected(); }
    // What the player last played with. Keys and pads are seen here; the UI
    // reports touches and mouse drags on the play field (NotePointerPlay).
    InputDevice lastDevice() const { return lastDevice_; }
    void NotePointerPlay() { lastDevice_ = InputDevice::Pointer; }
    // A connected gamepad was unplugged this frame.
    bool gamepadLost() const { return gamepadLost_; }

    // The mouse in design pixels, origin bottom-left.
    Vector2 mousePosition() const { return mouse_; }
    bool mousePresent() const { return mouseSeen_; }
    // This frame's presses, drags and releases of the mouse and fingers, in order.
    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }

    // Holds a named axis at this value (exactly, no ramp) until changed or cleared.
    void InjectAxis(std::string_view name, float value);
    // Holds a named button down or up; the change is seen in the next frame.
    void InjectButton(std::string_view name, bool held);
    // Presses or lets go of a gamepad button as if a pad had reported it; a
    // press made before the UI's turn in a frame is seen in that frame.
    void InjectPadButton(PadButton button, bool held);
    void ClearInjection();

    // A choice made on a menu that shapes the play (a continue): it waits for the game to take it up until the
    // frame ends. While a replay brings the choices (choicesReplayed), the player's own are ignored.
    void Choose(std::string_view name);
    // The replay's choice of this frame.
    void ReplayChoice(std::string_view name);
    // True once for a choice waiting this frame; noted as taken, for a recording.
    bool TakeChoice(std::string_view name);
    // Every choice taken so far in the run, by the frame it was taken on.
    const std::vector<std::pair<std::int64_t, std::string>>& takenChoices() const { return taken_; }
    bool choicesReplayed = false;
    // Sends a finger's touch, drag or lift at this design point through SDL's
    // own event queue, as a touch screen would: the next frame's poll reads
    // it like any other, so the UI and the on-screen controls see a finger.
    static void PushFinger(std::int64_t finger, PointerPhase phase, Vector2 design);

    // The first key (lowest number) or pad button that went down this frame, for key rebinding.
    std::optional<Key> FirstKeyDown() const;
    std::optional<PadButton> FirstPadButtonDown() const;

    // The on-screen controls' own axes and buttons.
    VirtualInputState& virtualInput() { return virtual_; }
    const VirtualInputState& virtualInput() const { return virtual_; }

    const InputBindings& bindings() const { return bindings_; }
    // Grows with every SetBindings, so what is worked out from the bindings is worked out again only then.
    unsigned bindingsRevision() const { return bindingsRevision_; }
    void SetBindings(InputBindings bindings);
    std::filesystem::path bindingsFile;  // where the player's bindings are saved; empty: they are not
    bool LoadControllerMappings(const std::filesystem::path& file) { return pads_.LoadMappings(file); }

    bool quitRequested() const { return quitRequested_; }
    bool focused() const { return focused_; }
    bool focusChanged() const { return focusChanged_; }  // gained or lost this frame
    // Lost this frame, even when it came back in the same frame (a browser tab hidden and shown
    // again: its frames stand still meanwhile, so both events arrive together).
    bool focusLost() const { return focusLost_; }

private:
    struct AxisState {
        float ramped = 0;
        float keys = 0;   // raw keys and d-pad: -1, 0 or 1
        float stick = 0;  // after the dead zone
    };
    struct InjectedButton {
        bool held = false;
        std::int64_t downFrame = -1;
        std::int64_t upFrame = -1;
    };

    void Handle(const SDL_Event& e);
    void SetKey(int scancode, bool down);
    void Pointer(std::int64_t id, PointerPhase phase, Vector2 position);
    void ReleaseEverything();
    void UpdateAxes(float dt);
    float KeysOf(const AxisBinding& a) const;
    float StickOf(const AxisBinding& a) const;
    const AxisState* AxisNamed(std::string_view name) const;

    World& world_;
    std::unique_ptr<sdl::Subsystem> events_;
    InputBindings bindings_;
    unsigned bindingsRevision_ = 0;
    std::vector<AxisState> axes_;  // parallel to bindings_.axes
    Gamepads pads_;
    std::array<bool, kKeyCount> held_{};
    std::array<std::int64_t, kKeyCount> downFrame_{};
    std::array<std::int64_t, kKeyCount> upFrame_{};
    std::int64_t frame_ = 0;
    Vector2 mouse_;
    bool mouseSeen_ = false;
    bool mouseDown_ = false;
    std::vector<PointerEvent> pointerEvents_;
    std::map<std::string, float, std::less<>> injectedAxes_;
    std::map<std::string, InjectedButton, std::less<>> injectedButtons_;
    std::vector<std::string> waitingChoices_;
    std::vector<std::pair<std::int64_t, std::string>> taken_;
    VirtualInputState virtual_;
    bool quitRequested_ = false;
    bool focused_ = true;
    bool focusChanged_ = false;
    bool focusLost_ = false;
    bool gamepadLost_ = false;
    InputDevice lastDevice_ = InputDevice::None;
};

}  // namespace dw
