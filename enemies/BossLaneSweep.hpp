#pragma once
#include <array>
#include <vector>

#include "enemies/BossAttack.hpp"
#include "enemies/SweepBand.hpp"

namespace dw {

// A boss's sweep that closes the lanes in turn: from the lane it strikes at
// it closes one third of the view after another (away from that lane, then
// the far one), each across the whole width of the view, announced for
// tellSeconds and then deadly for liveSeconds. Only one lane is ever
// announced or closed at a time. Up is the top third, as the boss's lanes.
class BossLaneSweep : public BossAttack {
public:
    std::vector<SweepBand> bands;  // one per lane, riding the camera
    float laneHeight = 3.33f;      // units from the camera centre to the middle of the Up and Down thirds
    float liveSeconds = 0.6f;      // seconds a lane stays closed

    // When a lane is closed, in seconds from now.
    struct Window {
        float y = 0;           // the lane's middle, world units
        float halfHeight = 0;  // half the lane's height
        float from = 0;
        float to = 0;
    };

    static void Reflect(TypeBuilder<BossLaneSweep>& t);

    AttackType Kind() const override { return AttackType::Sweep; }
    void Strike(Submarine& boss, const AttackOrder& order, POS lane) override;
    bool Striking() const override { return striking_; }
    void Cancel() override;
    void LateUpdate() override;

    // The lanes still to be closed by the running sweep (or closed now).
    void Windows(std::vector<Window>& out) const;
    // The lanes in the order a sweep from lane closes them.
    static std::array<POS, 3> Order(POS lane);
    // World height of a lane's middle.
    float LaneY(POS lane) const;

private:
    Routine SweepCo();
    const SweepBand* BandOf(POS lane) const;
    void HideAll();

    bool striking_ = false;
    std::array<POS, 3> order_{};
    double startedAt_ = 0;  // game seconds
};

}  // namespace dw
