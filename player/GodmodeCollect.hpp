#pragma once
#include "player/StatusItem.hpp"

namespace dw {

// Gives the submarine a timed god mode.
class GodmodeCollect : public StatusItem {
public:
    float time = 7;  // seconds of god mode

    static void Reflect(TypeBuilder<GodmodeCollect>& t);

protected:
    void Apply(Player& player) override;
};

}  // namespace dw
