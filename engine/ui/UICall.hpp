#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/TypeInfo.hpp"

namespace dw {

// A UI event's target in scene data: a method by name (from the Reflect
// list of a component) on an object, called on every component of the object
// that has it: { "target": "Menu", "method": "Pause" }. A method that takes
// a value gets it as text: { "target": "Menu", "method": "OpenShop", "argument": "true" }.
struct UICall {
    Ref<GameObject> target;
    std::string method;
    std::string argument;  // for a method with a parameter; "" for one without

    UICall() = default;
    UICall(Ref<GameObject> on, std::string name, std::string value = {})
        : target(std::move(on)), method(std::move(name)), argument(std::move(value)) {}

    static void Reflect(RecordBuilder<UICall>& r);

    // Calls the method; a target that has gone is skipped.
    void Invoke() const;
    // What is wrong with the binding ("" when the target has such a method).
    std::string Problem() const;

    // Every call in order.
    static void InvokeAll(const std::vector<UICall>& calls);
    // The first problem of a list, naming the field and the entry.
    static std::string ProblemIn(const std::vector<UICall>& calls, const std::string& field);
};

}  // namespace dw
