#pragma once
#include "enemies/POS.hpp"
#include "enemies/SweepBand.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"

namespace dw {

// World height of the middle of a lane of the view: Up is the top third,
// laneHeight above the camera centre, Down as far below it.
inline float ViewLaneY(World& world, POS lane, float laneHeight) {
    const Camera* camera = Camera::main(world);
    const float middle = camera ? camera->transform().position().y : 0;
    return middle + (lane == POS::Up ? laneHeight : lane == POS::Down ? -laneHeight : 0.0f);
}

// Puts the shown parts of a band at x, in the middle of its lane.
inline void PlaceBand(World& world, const SweepBand& band, float x, float laneHeight) {
    const float y = ViewLaneY(world, band.lane, laneHeight);
    for (const Ref<GameObject>& part : {band.tell, band.live}) {
        if (part && part->activeSelf()) part->transform().SetPosition({x, y, 0});
    }
}

}  // namespace dw
