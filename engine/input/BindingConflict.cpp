/*
 * Finds out whether an input that is to be added to one place is already held by another, and
 * moves it over. Find searches a copy of the bindings and describes the move, including what the
 * holder gets in return; Apply carries it out on the real ones. Both unpack the variant with
 * std::visit, so keys are compared with keys and pad buttons with pad buttons.
 */
#include "engine/input/BindingConflict.hpp"

#include <algorithm>
#include <vector>

namespace dw {

namespace {

// Buttons come before axes, and this order decides which holder is reported when several have the
// input.
std::vector<BindingPlace> PlacesOf(const InputBindings& bindings) {
    std::vector<BindingPlace> places;
    for (const ButtonBinding& b : bindings.buttons) places.push_back({b.name, 0});
    for (const AxisBinding& a : bindings.axes) {
        places.push_back({a.name, -1});
        places.push_back({a.name, 1});
    }
    return places;
}

// The list of the input's kind at a place: its keys for a key, its pad buttons for a pad button.
template <class T>
std::vector<T>* ListOf(InputBindings& bindings, const BindingPlace& place) {
    if constexpr (std::is_same_v<T, Key>) {
        return bindings.Keys(place.name, place.direction);
    } else {
        return bindings.PadButtons(place.name, place.direction);
    }
}

template <class T>
bool Holds(const std::vector<T>* list, T item) {
    return list && std::find(list->begin(), list->end(), item) != list->end();
}

// Takes the bindings by value because ListOf needs them non-const to hand out its lists; the lists
// found here belong to that copy.
template <class T>
std::optional<BindingConflict> FindOf(InputBindings bindings, const BindingPlace& to, T item) {
    const std::vector<T>* mine = ListOf<T>(bindings, to);
    // An unknown place, or one that has the input already, is no conflict.
    if (!mine || Holds(mine, item)) return std::nullopt;
    for (const BindingPlace& place : PlacesOf(bindings)) {
        const std::vector<T>* held = ListOf<T>(bindings, place);
        if (place == to || !Holds(held, item)) continue;
        BindingConflict conflict{place, to, item, std::nullopt};
        // With Shoot on Space alone and Dash on LeftShift, adding Space to Dash gives LeftShift as
        // the exchange, and Apply leaves Shoot on LeftShift and Dash on Space.
        if (held->size() == 1 && !mine->empty()) conflict.exchanged = mine->front();
        return conflict;
    }
    return std::nullopt;
}

// Looks the places up again by name, as the bindings may have changed since Find; if either is
// gone, nothing is changed. The checks before each push_back keep an input from standing in a list
// twice.
template <class T>
void ApplyOf(InputBindings& bindings, const BindingConflict& c, T item) {
    std::vector<T>* held = ListOf<T>(bindings, c.holder);
    std::vector<T>* mine = ListOf<T>(bindings, c.to);
    if (!held || !mine) return;
    std::erase(*held, item);
    if (c.exchanged) {
        const T given = std::get<T>(*c.exchanged);
        std::erase(*mine, given);
        if (!Holds(held, given)) held->push_back(given);
    }
    if (!Holds(mine, item)) mine->push_back(item);
}

}  // namespace

std::optional<BindingConflict> BindingConflict::Find(const InputBindings& bindings, const BindingPlace& to, Input input) {
    return std::visit([&](auto item) { return FindOf(bindings, to, item); }, input);
}

void BindingConflict::Apply(InputBindings& bindings) const {
    std::visit([&](auto item) { ApplyOf(bindings, *this, item); }, input);
}

}  // namespace dw
