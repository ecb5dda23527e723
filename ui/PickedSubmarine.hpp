#pragma once
#include <cstdint>

#include "engine/core/World.hpp"

namespace dw {

class Image;

// The menu's submarine picture shows the submarine the player picked in the
// shipyard (its template's own art, in the paint it wears), not always the
// first one.
class PickedSubmarine : public Behaviour {
public:
    static void Reflect(TypeBuilder<PickedSubmarine>& t);

    void Update() override;

private:
    std::uint64_t shownAt_ = 0;  // the store's change count when the picture was last chosen, plus one
};

}  // namespace dw
