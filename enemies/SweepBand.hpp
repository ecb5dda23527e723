#pragma once
#include "enemies/POS.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/TypeInfo.hpp"

namespace dw {

class GameObject;

// One lane's part of a boss's lane-wide attack: what shows while it is
// announced and what hurts once it strikes.
struct SweepBand {
    POS lane = POS::Up;
    Ref<GameObject> tell;  // shown while the lane's strike is announced
    Ref<GameObject> live;  // hurts across the lane while shown

    static void Reflect(RecordBuilder<SweepBand>& r) {
        r.Field("lane", &SweepBand::lane, POSNames()).Field("tell", &SweepBand::tell).Field("live", &SweepBand::live);
    }
};

}  // namespace dw
