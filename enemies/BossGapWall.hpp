#pragma once
#include <vector>

#include "enemies/BossAttack.hpp"
#include "enemies/SweepBand.hpp"

namespace dw {

// A boss's wall with one gap: it forms in front of the boss across the
// whole height of the view, open only in the lane the boss strikes at,
// shows for tellSeconds without harm, then sweeps across the screen towards
// the player's side and is gone past the far edge. Its pieces are the
// thirds of the view, as the lane sweep's; each piece's live part hurts.
class BossGapWall : public BossAttack {
public:
    std::vector<SweepBand> pieces;  // one per lane; the gap's piece stays hidden
    float laneHeight = 3.33f;       // units from the camera centre to the middle of the Up and Down thirds
    float ahead = 1.8f;             // units in front of the boss where the wall forms
    float speed = 3.5f;             // units per second across the screen, against the camera
    float beyond = 10.5f;           // units past the camera centre, on the player's side, where it is gone

    static void Reflect(TypeBuilder<BossGapWall>& t);

    AttackType Kind() const override { return AttackType::Wall; }
    void Strike(Submarine& boss, const AttackOrder& order, POS lane) override;
    bool Striking() const override { return striking_; }
    void Cancel() override;
    void LateUpdate() override;

    // The gap's lane while a wall stands or moves.
    POS Gap() const { return gap_; }
    // Units from the camera centre to the wall, towards the player's side positive.
    float Offset() const { return offset_; }
    // Seconds until the wall starts to move; 0 once it moves.
    float TellLeft() const;
    float LaneY(POS lane) const;

private:
    Routine WallCo();
    void ShowPieces(bool tell, bool live);

    bool striking_ = false;
    POS gap_ = POS::Middle;
    float offset_ = 0;
    double movesAt_ = 0;  // game seconds
};

}  // namespace dw
