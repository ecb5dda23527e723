#pragma once
#include <optional>
#include <string>
#include <variant>

#include "engine/input/InputBindings.hpp"

namespace dw {

// What a key or pad button is bound to: a button (direction 0) or one side of an axis.
struct BindingPlace {
    std::string name;
    int direction = 0;
    bool operator==(const BindingPlace&) const = default;
};

// A key or pad button being added to one place that another place holds
// already. Taking it moves it over; a holder it would leave with nothing of
// its kind (no key, or no pad button) takes the new place's first one in
// exchange, so a swap never leaves an action that cannot be used.
class BindingConflict {
public:
    using Input = std::variant<Key, PadButton>;

    BindingPlace holder;             // the place that has the input now
    BindingPlace to;                 // the place it is being added to
    Input input;
    std::optional<Input> exchanged;  // what the holder takes in return, if it would be left with nothing

    // The conflict of adding input to `to`; none when no other place holds it.
    static std::optional<BindingConflict> Find(const InputBindings& bindings, const BindingPlace& to, Input input);
    // Moves the input to its new place (and the exchanged one to the holder).
    void Apply(InputBindings& bindings) const;
};

}  // namespace dw
