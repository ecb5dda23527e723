/*
 * Turns SDL's event queue into input state that the rest of the frame can query. BeginFrame drains
 * the queue once, then works out the axes from the keys, pads and sticks as they stand after the
 * last event. Presses and releases are kept as the frame number on which they happened, so a "went
 * down" query is a comparison with the current frame and needs no clearing. Injected axes and
 * buttons live in maps of their own by name, which the named queries look at before the bindings.
 * Menu choices wait in a list that lasts until the next BeginFrame.
 */
#include "engine/input/InputSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/DesignResolution.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/LiveInstances.hpp"
#include "engine/platform/SdlHandles.hpp"

namespace dw {
namespace {

constexpr SDL_TouchID kPushedTouch = -1000;  // the touch device of PushFinger's fingers; never one of SDL's
constexpr int kInjectedPad = -1000;  // the instance id of presses made by InjectPadButton; never one of SDL's

// Key values are used directly as SDL scancodes and as indexes into the key arrays, so the two
// numberings must agree; these lines check it at sample points and at the total count.
static_assert(static_cast<int>(Key::A) == SDL_SCANCODE_A && static_cast<int>(Key::Space) == SDL_SCANCODE_SPACE);
static_assert(static_cast<int>(Key::F12) == SDL_SCANCODE_F12 && static_cast<int>(Key::UpArrow) == SDL_SCANCODE_UP);
static_assert(static_cast<int>(Key::KeypadEnter) == SDL_SCANCODE_KP_ENTER);
static_assert(static_cast<int>(Key::RightAlt) == SDL_SCANCODE_RALT && kKeyCount == SDL_NUM_SCANCODES);
static_assert(static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

// SDL already maps mouse coordinates into the renderer's logical (design) size.
Vector2 FromWindow(int x, int y) { return {static_cast<float>(x), static_cast<float>(kDesignHeight - y)}; }

// Finger coordinates come normalised to the game view.
Vector2 FromTouch(float x, float y) { return {x * kDesignWidth, (1 - y) * kDesignHeight}; }

// Compares sizes but returns the signed value: -0.8 and 0.5 give -0.8. On a tie the first argument
// wins.
float LargerMagnitude(float a, float b) { return std::abs(a) >= std::abs(b) ? a : b; }

}  // namespace

InputSystem::InputSystem(World& world, InputBindings bindings, bool gamepads) : world_(world) {
    if (gamepads) events_ = std::make_unique<sdl::Subsystem>(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    // Reached when controller support was not asked for or failed to start; plain events still
    // bring keyboard, mouse and touch.
    if (!events_ || !events_->ok()) events_ = std::make_unique<sdl::Subsystem>(SDL_INIT_EVENTS);
    // Frames count from 0, so -1 means "never"; a fill of 0 would make every key look pressed and
    // released on frame 0.
    downFrame_.fill(-1);
    upFrame_.fill(-1);
    SetBindings(std::move(bindings));
    LiveInstances<InputSystem>::Add(this);
}

InputSystem::~InputSystem() { LiveInstances<InputSystem>::Remove(this); }

InputSystem* InputSystem::current() { return LiveInstances<InputSystem>::newest(); }

void InputSystem::SetBindings(InputBindings bindings) {
    bindings_ = std::move(bindings);
    ++bindingsRevision_;
    // Keeps axes_ the same length as bindings_.axes, which UpdateAxes and AxisNamed index
    // together. The ramps start again from 0, and the axes read 0 until the next BeginFrame unless
    // injected.
    axes_.assign(bindings_.axes.size(), AxisState{});
}

void InputSystem::BeginFrame() {
    // Taken before the poll, because Handle stamps every press and release with it.
    frame_ = world_.time.frameCount();
    virtual_.BeginFrame(frame_);
    pointerEvents_.clear();
    // A choice nobody took during the last frame is dropped here. Replayed choices must therefore
    // be added after this call, which the replayer's later order ensures.
    waitingChoices_.clear();
    focusChanged_ = false;
    focusLost_ = false;
    gamepadLost_ = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    // Runs after the whole queue is handled, so an axis sees the final key state. Unscaled time
    // keeps the ramps moving while the time scale is 0.
    UpdateAxes(world_.time.unscaledDeltaTime());
}

void InputSystem::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            // Not cleared in BeginFrame, unlike the focus and gamepad flags: a quit request stays
            // set.
            quitRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            // A hidden window (a browser tab put behind another) is as far from the player as an unfocused one.
            if ((e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN) && focused_) {
                focused_ = false;
                focusChanged_ = true;
                focusLost_ = true;
                ReleaseEverything();
            } else if ((e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                       !focused_) {
                focused_ = true;
                focusChanged_ = true;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeats leave before lastDevice_ is set, so a key that is merely held does not
            // count as fresh keyboard play.
            if (e.key.repeat) break;
            SetKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
            if (e.type == SDL_KEYDOWN) lastDevice_ = InputDevice::Keyboard;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse_ = FromWindow(e.motion.x, e.motion.y);
            mouseSeen_ = true;
            // Motion without the button held only updates mouse_; it becomes a pointer event
            // during a press.
            if (mouseDown_) Pointer(kMousePointer, PointerPhase::Move, mouse_);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as mouse clicks; the finger events already cover them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouse_ = FromWindow(e.button.x, e.button.y);
            mouseSeen_ = true;
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            Pointer(kMousePointer, mouseDown_ ? PointerPhase::Down : PointerPhase::Up, mouse_);
            break;
        case SDL_FINGERDOWN:
            // FromTouch turns SDL's top-left origin into bottom-left: a touch at (0.25, 0.25)
            // lands a quarter across and three quarters up the design area.
            Pointer(e.tfinger.fingerId, PointerPhase::Down, FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            Pointer(e.tfinger.fingerId, PointerPhase::Move, FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            Pointer(e.tfinger.fingerId, PointerPhase::Up, FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            pads_.OnDeviceAdded(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pads_.OnDeviceRemoved(e.cdevice.which)) gamepadLost_ = true;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // SDL's buttons past the standard ones (paddles, touchpad) are not the game's.
            if (e.cbutton.button >= kSdlPadButtonCount) break;
            pads_.OnButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, frame_);
            if (e.type == SDL_CONTROLLERBUTTONDOWN) lastDevice_ = InputDevice::Gamepad;
            break;
        case SDL_CONTROLLERAXISMOTION:
            pads_.OnAxis(e.caxis.which, e.caxis.axis, e.caxis.value, frame_);
            // Half a stick's travel: a resting stick's drift is not play.
            if (std::abs(static_cast<int>(e.caxis.value)) > 16384) lastDevice_ = InputDevice::Gamepad;
            break;
        default:
            break;
    }
}

void InputSystem::SetKey(int scancode, bool down) {
    // Ignoring an unchanged state keeps the stamps on real transitions. A press and release within
    // one poll stamp both arrays with the same frame, so the tap is still seen although held_ ends
    // false.
    if (scancode <= 0 || scancode >= kKeyCount || held_[scancode] == down) return;
    held_[scancode] = down;
    (down ? downFrame_ : upFrame_)[scancode] = frame_;
}

void InputSystem::Pointer(std::int64_t id, PointerPhase phase, Vector2 position) {
    pointerEvents_.push_back(PointerEvent{id, phase, position});
}

void InputSystem::ReleaseEverything() {
    // Keys let go while another window has focus never send their release to us.
    for (int k = 0; k < kKeyCount; ++k) {
        // Goes through SetKey so that the release is stamped and GetKeyUp reports it this frame.
        if (held_[k]) SetKey(k, false);
    }
    pads_.ReleaseAll(frame_);
    if (mouseDown_) {
        mouseDown_ = false;
        // Ends a drag in progress at the last known position, so that a listener that saw the Down
        // also gets an Up.
        Pointer(kMousePointer, PointerPhase::Up, mouse_);
    }
}

float InputSystem::KeysOf(const AxisBinding& a) const {
    auto any = [this](const std::vector<Key>& keys, const std::vector<PadButton>& buttons) {
        return std::any_of(keys.begin(), keys.end(), [this](Key k) { return GetKey(k); }) ||
               std::any_of(buttons.begin(), buttons.end(), [this](PadButton b) { return pads_.Held(b); });
    };
    float value = 0;
    // Each side counts once however many of its keys or buttons are held, and opposite sides
    // cancel: left and right together give 0.
    if (any(a.positiveKeys, a.positiveButtons)) value += 1;
    if (any(a.negativeKeys, a.negativeButtons)) value -= 1;
    return value;
}

float InputSystem::StickOf(const AxisBinding& a) const {
    // A negative index means that the axis has no stick.
    if (a.stick < 0) return 0;
    float v = pads_.Axis(a.stick);
    if (a.invertStick) v = -v;
    float magnitude = std::abs(v);
    if (magnitude < a.deadZone) return 0;
    // Rescaled so that the value starts from 0 at the edge of the dead zone.
    float scaled = (magnitude - a.deadZone) / (1 - a.deadZone);
    // With a dead zone of 0.2, a deflection of -0.6 scales to (0.6 - 0.2) / 0.8 = 0.5 and returns
    // as -0.5. The cap holds the result within -1..1.
    return std::copysign(std::min(scaled, 1.0f), v);
}

void InputSystem::UpdateAxes(float dt) {
    for (std::size_t i = 0; i < axes_.size(); ++i) {
        const AxisBinding& a = bindings_.axes[i];
        AxisState& s = axes_[i];
        s.keys = KeysOf(a);
        s.stick = StickOf(a);
        // Steps on from last frame's ramped value, so this must run once a frame; a second call
        // would advance the ramp twice.
        s.ramped = AxisRamp{a.gravity, a.sensitivity, a.snap}.Step(s.ramped, s.keys, dt);
    }
}

const InputSystem::AxisState* InputSystem::AxisNamed(std::string_view name) const {
    for (std::size_t i = 0; i < axes_.size(); ++i) {
        // If two axes share a name, the first in the bindings answers.
        if (bindings_.axes[i].name == name) return &axes_[i];
    }
    return nullptr;
}

float InputSystem::GetAxis(std::string_view name) const {
    // An injected value replaces the real input entirely, even when it is 0, so during a replay
    // the player's keys and stick cannot move an injected axis.
    if (auto it = injectedAxes_.find(name); it != injectedAxes_.end()) return it->second;
    const AxisState* s = AxisNamed(name);
    return s ? LargerMagnitude(s->ramped, s->stick) : 0.0f;
}

float InputSystem::GetAxisRaw(std::string_view name) const {
    if (auto it = injectedAxes_.find(name); it != injectedAxes_.end()) return it->second;
    const AxisState* s = AxisNamed(name);
    // Only the keys skip the ramp; the stick value is the same one GetAxis uses, dead zone
    // included.
    return s ? LargerMagnitude(s->keys, s->stick) : 0.0f;
}

bool InputSystem::GetButton(std::string_view name) const {
    // Injection can only add a press here: an injected release falls through to the bound keys and
    // buttons, unlike an injected axis.
    if (auto it = injectedButtons_.find(name); it != injectedButtons_.end() && it->second.held) return true;
    const ButtonBinding* b = bindings_.FindButton(name);
    if (!b) return false;
    return std::any_of(b->keys.begin(), b->keys.end(), [this](Key k) { return GetKey(k); }) ||
           std::any_of(b->buttons.begin(), b->buttons.end(), [this](PadButton p) { return pads_.Held(p); });
}

bool InputSystem::GetButtonDown(std::string_view name) const {
    if (auto it = injectedButtons_.find(name); it != injectedButtons_.end() && it->second.downFrame == frame_) return true;
    const ButtonBinding* b = bindings_.FindButton(name);
    if (!b) return false;
    // Any bound key going down counts, even while another key of the same button is already held.
    return std::any_of(b->keys.begin(), b->keys.end(), [this](Key k) { return GetKeyDown(k); }) ||
           std::any_of(b->buttons.begin(), b->buttons.end(), [this](PadButton p) { return pads_.Down(p, frame_); });
}

bool InputSystem::GetButtonUp(std::string_view name) const {
    // The button is up only when nothing holds it any more: with two bound keys held, letting go
    // of one reports nothing, and the release comes with the second.
    if (GetButton(name)) return false;
    if (auto it = injectedButtons_.find(name); it != injectedButtons_.end() && it->second.upFrame == frame_) return true;
    const ButtonBinding* b = bindings_.FindButton(name);
    if (!b) return false;
    return std::any_of(b->keys.begin(), b->keys.end(), [this](Key k) { return upFrame_[static_cast<int>(k)] == frame_; }) ||
           std::any_of(b->buttons.begin(), b->buttons.end(), [this](PadButton p) { return pads_.Up(p, frame_); });
}

bool InputSystem::GetKey(Key key) const {
    int k = static_cast<int>(key);
    // The range check guards the array index and also rules out 0, which SetKey never records.
    return k > 0 && k < kKeyCount && held_[k];
}

bool InputSystem::GetKeyDown(Key key) const {
    int k = static_cast<int>(key);
    // Can be true while GetKey is false, when the key was pressed and let go within one poll.
    return k > 0 && k < kKeyCount && downFrame_[k] == frame_;
}

bool InputSystem::GetKeyUp(Key key) const {
    int k = static_cast<int>(key);
    return k > 0 && k < kKeyCount && upFrame_[k] == frame_;
}

void InputSystem::InjectAxis(std::string_view name, float value) {
    DW_ASSERT(std::isfinite(value), "an injected axis value must be finite");
    // Rejects the value even where the assertion does not stop the program.
    if (!std::isfinite(value)) return;
    // The map's transparent comparison lets it search by string_view; a std::string is built only
    // the first time a name is injected.
    auto it = injectedAxes_.find(name);
    if (it == injectedAxes_.end()) {
        injectedAxes_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

void InputSystem::InjectButton(std::string_view name, bool held) {
    auto it = injectedButtons_.find(name);
    if (it == injectedButtons_.end()) it = injectedButtons_.emplace(std::string(name), InjectedButton{}).first;
    InjectedButton& b = it->second;
    // The replayer injects the same state frame after frame; returning here keeps downFrame at the
    // first one, so a long hold is a single press.
    if (b.held == held) return;
    b.held = held;
    // Called between frames, so the change belongs to the frame about to run.
    (held ? b.downFrame : b.upFrame) = world_.time.frameCount();
}

void InputSystem::InjectPadButton(PadButton button, bool held) {
    // The pad id of its own keeps these presses apart from those of real pads. lastDevice_ is left
    // as it was, since Handle is not involved.
    pads_.OnButton(kInjectedPad, static_cast<int>(button), held, world_.time.frameCount());
}

std::optional<Key> InputSystem::FirstKeyDown() const {
    // Starts at 1 because scancode 0 is never recorded.
    for (int k = 1; k < kKeyCount; ++k) {
        if (downFrame_[k] == frame_) return static_cast<Key>(k);
    }
    return std::nullopt;
}

std::optional<PadButton> InputSystem::FirstPadButtonDown() const {
    for (int b = 0; b < kPadButtonCount; ++b) {
        if (pads_.Down(static_cast<PadButton>(b), frame_)) return static_cast<PadButton>(b);
    }
    return std::nullopt;
}

void InputSystem::PushFinger(std::int64_t finger, PointerPhase phase, Vector2 design) {
    DW_ASSERT(std::isfinite(design.x) && std::isfinite(design.y), "a finger's point must be finite");
    if (!std::isfinite(design.x) || !std::isfinite(design.y)) return;
    const Display* display = Display::current();
    // Without a display this is the exact inverse of FromTouch, so the point comes back from the
    // queue at the design position given.
    const Vector2 at = display ? display->TouchPoint(design) : Vector2{design.x / kDesignWidth, 1 - design.y / kDesignHeight};
    SDL_Event e{};
    e.type = phase == PointerPhase::Down ? SDL_FINGERDOWN : phase == PointerPhase::Move ? SDL_FINGERMOTION : SDL_FINGERUP;
    e.tfinger.timestamp = SDL_GetTicks();
    e.tfinger.touchId = kPushedTouch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = at.x;
    e.tfinger.y = at.y;
    e.tfinger.pressure = phase == PointerPhase::Up ? 0.0f : 1.0f;
    // SDL copies the event into its queue, so the local one may go out of scope.
    SDL_PushEvent(&e);
}

void InputSystem::ClearInjection() {
    // Forgets the entries rather than releasing them: a button held by injection stops being held
    // without GetButtonUp reporting it, and the bindings decide alone again.
    injectedAxes_.clear();
    injectedButtons_.clear();
}

void InputSystem::Choose(std::string_view name) {
    if (!choicesReplayed) waitingChoices_.emplace_back(name);
}

// Skips the choicesReplayed check that silences Choose, since this is the path by which a replay's
// own choices arrive.
void InputSystem::ReplayChoice(std::string_view name) { waitingChoices_.emplace_back(name); }

bool InputSystem::TakeChoice(std::string_view name) {
    auto waiting = std::find(waitingChoices_.begin(), waitingChoices_.end(), name);
    if (waiting == waitingChoices_.end()) return false;
    // Removes one entry only, so a name chosen twice in a frame can be taken twice.
    waitingChoices_.erase(waiting);
    // Stamped with the frame on which the game took the choice, not when the player made it; a
    // replay offers it again on that frame.
    taken_.emplace_back(world_.time.frameCount(), std::string(name));
    return true;
}

}  // namespace dw
