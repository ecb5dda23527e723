/*
 * Binds a UI event to a method found by name on a target object. Invoke sends the message, while
 * Problem looks through the target's components without calling anything and gives an empty string
 * when the binding fits. Slider and Toggle use ProblemIn in CheckLoaded and InvokeAll when their
 * value changes.
 */
#include "engine/ui/UICall.hpp"

#include "engine/core/Behaviour.hpp"

namespace dw {

void UICall::Reflect(RecordBuilder<UICall>& r) {
    r.Field("target", &UICall::target).Field("method", &UICall::method).Field("argument", &UICall::argument);
}

void UICall::Invoke() const {
    if (GameObject* o = target.get()) o->SendMessage(method, argument);
}

std::string UICall::Problem() const {
    const GameObject* o = target.get();
    if (!o) return "no target object";
    bool found = false;
    for (const auto& c : o->components()) {
        const MethodInfo* m = c->type().FindMethod(method);
        if (!m) continue;
        found = true;
        // Each component that has the method must accept the argument, so one refusal fails the
        // binding even after another component matched.
        if (!m->Accepts(argument)) {
            return m->parameter == MethodParameter::None
                       ? "\"" + method + "\" takes no argument"
                       : "\"" + argument + "\" is not an argument \"" + method + "\" takes";
        }
    }
    return found ? std::string() : "no method \"" + method + "\" on \"" + o->name + "\"";
}

void UICall::InvokeAll(const std::vector<UICall>& calls) {
    // A call may change the list's owner (a panel hides itself): walk a copy.
    std::vector<UICall> copy = calls;
    for (const UICall& c : copy) c.Invoke();
}

std::string UICall::ProblemIn(const std::vector<UICall>& calls, const std::string& field) {
    for (std::size_t i = 0; i < calls.size(); ++i) {
        std::string p = calls[i].Problem();
        // The first entry without a target reads "onValueChanged/0: no target object".
        if (!p.empty()) return field + "/" + std::to_string(i) + ": " + p;
    }
    return {};
}

}  // namespace dw
