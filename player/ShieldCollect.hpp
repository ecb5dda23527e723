#pragma once
#include "player/StatusItem.hpp"

namespace dw {

// Gives the submarine a timed shield.
class ShieldCollect : public StatusItem {
public:
    float time = 7;  // seconds of shield

    static void Reflect(TypeBuilder<ShieldCollect>& t);

protected:
    void Apply(Player& player) override;
};

}  // namespace dw
