#pragma once
#include <vector>

#include "engine/core/World.hpp"
#include "enemies/BossAttackSquence.hpp"

namespace dw {

class RocketSpecial;

// A trigger area of a boss level that sends a wave of lane rockets from the
// boss fighting the play: for each lane of its list it lights that lane's
// sign on the warning panel, waits, and fires a lane rocket, which sweeps
// the lane and returns to the boss. It works once, and only while a boss fights.
class LaneRocketWave : public Behaviour {
public:
    Ref<RocketSpecial> rocket;             // the lane rocket template
    std::vector<BossAttackSquence> lanes;  // lanes swept, in launch order
    float warningTime = 0.8f;              // seconds from a lane's sign to its rocket
    float interval = 1.2f;                 // seconds from one launch to the next lane's sign
    float acc = 1;                         // acceleration handed to each rocket
    Vector2 launchDirection{-1, 0};        // while the player faces right; mirrored otherwise
    bool isWork = false;                   // the wave has started

    static void Reflect(TypeBuilder<LaneRocketWave>& t);

    void OnTriggerEnter2D(Collider2D& other) override;
    Routine WaveCo();

private:
    void Launch(POS lane);
};

}  // namespace dw
