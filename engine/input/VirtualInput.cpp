/*
 * Forwards each static call to the on-screen controls' state in the newest live InputSystem. That
 * system is looked up again on every call, so no pointer is kept between calls; with none alive,
 * axes read 0 and buttons read false.
 */
#include "engine/input/VirtualInput.hpp"

#include "engine/input/InputSystem.hpp"

namespace dw {
namespace {

VirtualInputState* State() {
    InputSystem* s = InputSystem::current();
    return s ? &s->virtualInput() : nullptr;
}

}  // namespace

float VirtualInput::GetAxis(std::string_view name) {
    VirtualInputState* s = State();
    return s ? s->GetAxis(name) : 0.0f;
}
bool VirtualInput::GetButton(std::string_view name) {
    VirtualInputState* s = State();
    return s && s->GetButton(name);
}
bool VirtualInput::GetButtonDown(std::string_view name) {
    VirtualInputState* s = State();
    return s && s->GetButtonDown(name);
}
bool VirtualInput::GetButtonUp(std::string_view name) {
    VirtualInputState* s = State();
    return s && s->GetButtonUp(name);
}

}  // namespace dw
