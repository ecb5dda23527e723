/*
 * Rams the boss across the screen in one coroutine that animates its lunge, the distance added to
 * its offset2. Strike stores the boss and starts ChargeCo, which holds the patrol through
 * draw-back, run and glide home. A finished charge and an interrupted one both end in Cancel,
 * which puts the boss back.
 */
#include "enemies/BossCharge.hpp"

#include <algorithm>

#include "enemies/Submarine.hpp"

namespace dw {

DW_COMPONENT(BossCharge);

void BossCharge::Reflect(TypeBuilder<BossCharge>& t) {
    ReflectTell(t);
    t.Field("ram", &BossCharge::ram)
        .Field("drawBack", &BossCharge::drawBack)
        .Field("chargeSpeed", &BossCharge::chargeSpeed)
        .Field("beyond", &BossCharge::beyond)
        .Field("comeBackFrom", &BossCharge::comeBackFrom)
        .Field("returnSpeed", &BossCharge::returnSpeed);
}

void BossCharge::Strike(Submarine& boss, const AttackOrder&, POS) {
    boss_ = &boss;
    StartCoroutine(ChargeCo());
}

float BossCharge::TellLeft() const {
    return telling_ ? std::max(0.0f, static_cast<float>(tellEnds_ - time().time())) : 0.0f;
}

Routine BossCharge::ChargeCo() {
    striking_ = telling_ = true;
    boss_->patrolHeld = true;
    tellEnds_ = time().time() + tellSeconds;
    ShowTell(true);
    PlayTell();
    // The draw-back is complete halfway through the tell, then holds: with tellSeconds 0.8 and
    // drawBack 0.8, lunge is 0.4 at t = 0.2 and 0.8 from t = 0.4 on.
    for (float t = 0; t < tellSeconds; t += time().deltaTime()) {
        boss_->lunge = drawBack * std::min(1.0f, t / (tellSeconds * 0.5f));
        co_await NextFrame{};
    }
    ShowTell(false);
    telling_ = false;
    running_ = true;
    ShowRam(true);
    PlayFromBoss(soundStrike);
    while (boss_->offset2 + boss_->lunge > -beyond) {
        boss_->lunge -= chargeSpeed * time().deltaTime();
        co_await NextFrame{};
    }
    running_ = false;
    ShowRam(false);
    // Jumps from the far edge to behind the boss's place; 11 units at 8 per second glide home in
    // about 1.4 s.
    boss_->lunge = comeBackFrom;
    while (boss_->lunge > 0) {
        boss_->lunge = std::max(0.0f, boss_->lunge - returnSpeed * time().deltaTime());
        co_await NextFrame{};
    }
    Cancel();
}

void BossCharge::ShowRam(bool shown) {
    if (ram) ram->SetActive(shown);
}

void BossCharge::Cancel() {
    StopAllCoroutines();
    ShowTell(false);
    ShowRam(false);
    // OnDisable can call this before a first strike has stored a boss.
    if (boss_) {
        boss_->lunge = 0;
        boss_->patrolHeld = false;
    }
    striking_ = telling_ = running_ = false;
}

}  // namespace dw
