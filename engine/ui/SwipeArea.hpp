#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/ui/UICall.hpp"

namespace dw {

class UISystem;

// Turns a sideways swipe of a finger (or a mouse drag) across its
// rectangle into a call: pages of a map, say. The swipe may start on a
// button inside it; once it has gone `distance` mostly sideways the button
// lets go without a click. Presses that land on something drawn over it (a
// dialog) are not its own.
class SwipeArea : public Behaviour {
public:
    float distance = 90;                 // design pixels of sideways travel that make a swipe
    std::vector<UICall> onSwipeLeft;     // the finger went left (the next page, as a page is turned)
    std::vector<UICall> onSwipeRight;    // the finger went right

    static void Reflect(TypeBuilder<SwipeArea>& t);
    std::string CheckLoaded() const override;

    void Update() override;
    void OnDisable() override { starts_.clear(); }

private:
    bool Owns(const UISystem& ui, Vector2 at) const;

    std::map<std::int64_t, Vector2> starts_;  // pointers pressed on it, where they began
};

}  // namespace dw
