#pragma once
#include "enemies/AttackOrder.hpp"
#include "enemies/BossAttack.hpp"

namespace dw {

// A boss's shell that only a dash breaks: while it is up the boss takes no
// harm from rockets and comes nearer, within a dash's reach; the
// submarine's dash breaks it, and that dash hurts the boss as any dash
// does. A shell left whole glows for tellSeconds at the end of its time,
// while the boss draws back to its place, and bursts into the order's
// rocket volleys.
class BossShield : public BossAttack {
public:
    Ref<GameObject> shell;    // shown while the shield is up
    float upSeconds = 5;      // seconds the shell holds before it bursts, its glow included
    AudioClip soundUp;        // played as the shell closes
    AudioClip soundBreak;     // played when a dash breaks it
    AudioClip soundBlocked;   // played when it stops a rocket
    Ref<GameObject> breakFX;  // effect template copied where the shell breaks
    float advance = 2.5f;     // units the boss comes nearer behind its shell
    float advanceSpeed = 3;   // units per second it comes nearer or draws back

    static void Reflect(TypeBuilder<BossShield>& t);

    AttackType Kind() const override { return AttackType::Shield; }
    void Strike(Submarine& boss, const AttackOrder& order, POS lane) override;
    bool Striking() const override { return up_; }
    // Up: a dash breaks it and passes; anything else it stops.
    bool Absorbs(GameObject* instigator) override;
    void Cancel() override;
    void Update() override;

    bool Up() const { return up_; }

private:
    Routine HoldCo();
    Routine BurstCo();
    void Lower();

    bool up_ = false;
    bool glowing_ = false;
    AttackOrder order_;
    Ref<Submarine> boss_;
};

}  // namespace dw
