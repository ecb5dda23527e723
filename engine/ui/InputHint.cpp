/*
 * Keeps a label's text in step with the device in use. Update picks one of three string table keys
 * by device, fills in the control names and remembers what it filled from, so later frames can
 * stop at a comparison.
 */
#include "engine/ui/InputHint.hpp"

#include "engine/core/World.hpp"
#include "engine/data/Strings.hpp"
#include "engine/input/InputNames.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Text.hpp"

namespace dw {

DW_COMPONENT(InputHint);

void InputHint::Reflect(TypeBuilder<InputHint>& t) {
    t.Field("keyboard", &InputHint::keyboard).Field("gamepad", &InputHint::gamepad).Field("touch", &InputHint::touch);
}

InputDevice InputHint::InUse() {
    const InputSystem* input = InputSystem::current();
    if (!input) return InputDevice::Keyboard;
    // A device that was really used wins over one that is merely connected.
    if (input->lastDevice() != InputDevice::None) return input->lastDevice();
    return input->connectedGamepads() > 0 ? InputDevice::Gamepad : InputDevice::Keyboard;
}

void InputHint::Update() {
    Text* label = GetComponent<Text>();
    const InputSystem* input = InputSystem::current();
    if (!label || !input) return;
    InputDevice device = InUse();
    // Filled again only when what it reads changed: filling builds strings, and a hint is up every frame of a play.
    const Filled now{input, device, input->bindingsRevision(), Strings::revision()};
    const std::string& chosen = device == InputDevice::Gamepad ? gamepad : device == InputDevice::Pointer ? touch : keyboard;
    // The label's own text is compared too, so a text set by other code is replaced on the next
    // update. The first update always fills, since filled_ starts with a null input.
    if (now == filled_ && chosen == filledKey_ && label->text == shownText_) return;
    filled_ = now;
    filledKey_ = chosen;
    shownText_ = chosen.empty() ? std::string() : InputNames::Fill(Strings::Get(chosen), input->bindings(), device);
    if (label->text != shownText_) label->text = shownText_;
}

}  // namespace dw
