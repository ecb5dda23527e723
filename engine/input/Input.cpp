/*
 * Forwards each static call to the InputSystem that is current at that moment. Questions go
 * through Ask, which answers with a neutral fallback when there is no system; Choose has nothing
 * to answer and simply does nothing then. No state is kept here, so a change of the current system
 * takes effect with the next call.
 */
#include "engine/input/Input.hpp"

#include "engine/input/InputSystem.hpp"

namespace dw {
namespace {

// The fallback has the type that f returns, so f alone settles the template's types and both
// branches of the result agree.
template <class F>
auto Ask(F f, decltype(f(std::declval<InputSystem&>())) fallback) {
    // Looked up on each call and not stored, since the system may be a different one or gone by
    // the next call.
    InputSystem* s = InputSystem::current();
    return s ? f(*s) : fallback;
}

}  // namespace

float Input::GetAxis(std::string_view name) {
    return Ask([&](InputSystem& s) { return s.GetAxis(name); }, 0.0f);
}
float Input::GetAxisRaw(std::string_view name) {
    return Ask([&](InputSystem& s) { return s.GetAxisRaw(name); }, 0.0f);
}
bool Input::GetButton(std::string_view name) {
    return Ask([&](InputSystem& s) { return s.GetButton(name); }, false);
}
bool Input::GetButtonDown(std::string_view name) {
    return Ask([&](InputSystem& s) { return s.GetButtonDown(name); }, false);
}
bool Input::GetButtonUp(std::string_view name) {
    return Ask([&](InputSystem& s) { return s.GetButtonUp(name); }, false);
}
bool Input::GetKey(Key key) {
    return Ask([&](InputSystem& s) { return s.GetKey(key); }, false);
}
bool Input::GetKeyDown(Key key) {
    return Ask([&](InputSystem& s) { return s.GetKeyDown(key); }, false);
}
bool Input::GetKeyUp(Key key) {
    return Ask([&](InputSystem& s) { return s.GetKeyUp(key); }, false);
}
bool Input::GetPadButtonDown(PadButton button) {
    return Ask([&](InputSystem& s) { return s.GetPadButtonDown(button); }, false);
}
void Input::Choose(std::string_view name) {
    if (InputSystem* s = InputSystem::current()) s->Choose(name);
}
bool Input::TakeChoice(std::string_view name) {
    return Ask([&](InputSystem& s) { return s.TakeChoice(name); }, false);
}
Vector2 Input::mousePosition() {
    return Ask([](InputSystem& s) { return s.mousePosition(); }, Vector2{});
}

}  // namespace dw
