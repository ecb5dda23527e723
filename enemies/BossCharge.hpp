#pragma once
#include "enemies/BossAttack.hpp"

namespace dw {

// A boss's charge across the screen along the lane it holds: it stops its
// patrol and draws back during its tell, then rams straight through to
// beyond the far edge (its ram zone hurting what it meets), and glides back
// in from its own side, harmless, to its place.
class BossCharge : public BossAttack {
public:
    Ref<GameObject> ram;      // hurts while the boss runs; off otherwise
    float drawBack = 0.8f;    // units the boss backs off during the tell
    float chargeSpeed = 15;   // units per second across the screen
    float beyond = 11.5f;     // units past the camera centre, on the player's side, where the run ends
    float comeBackFrom = 11;  // units behind its place from which it glides back
    float returnSpeed = 8;    // units per second of the glide back

    static void Reflect(TypeBuilder<BossCharge>& t);

    AttackType Kind() const override { return AttackType::Charge; }
    void Strike(Submarine& boss, const AttackOrder& order, POS lane) override;
    bool Striking() const override { return striking_; }
    void Cancel() override;

    // The tell runs: the charge comes in TellLeft() seconds.
    bool Telling() const { return telling_; }
    float TellLeft() const;
    // The boss runs across the screen, its ram live.
    bool Running() const { return running_; }

private:
    Routine ChargeCo();
    void ShowRam(bool shown);

    bool striking_ = false;
    bool telling_ = false;
    bool running_ = false;
    double tellEnds_ = 0;  // game seconds
    Ref<Submarine> boss_;
};

}  // namespace dw
