#pragma once
#include "engine/core/TypeInfo.hpp"
#include "enemies/POS.hpp"

namespace dw {

// One step of an attack order's lane script: the lane at which to strike.
struct BossAttackSquence {
    POS attackPOS = POS::Up;

    static void Reflect(RecordBuilder<BossAttackSquence>& r) {
        r.Field("attackPOS", &BossAttackSquence::attackPOS, POSNames());
    }
};

}  // namespace dw
