/*
 * Holds a timed shield that ends in one of two ways. Strike raises it and starts HoldCo, which on
 * running out lowers it and hands over to BurstCo for the volleys; a dash reported through Absorbs
 * stops that coroutine first, so no burst follows. Update sets the boss's lunge from the up_ and
 * glowing_ flags alone, so the boss also draws back after a break or a Cancel.
 */
#include "enemies/BossShield.hpp"

#include <algorithm>

#include "enemies/Submarine.hpp"
#include "engine/core/Mathf.hpp"
#include "player/Player.hpp"

namespace dw {

DW_COMPONENT(BossShield);

void BossShield::Reflect(TypeBuilder<BossShield>& t) {
    ReflectTell(t);
    t.Field("shell", &BossShield::shell)
        .Field("upSeconds", &BossShield::upSeconds)
        .Field("soundUp", &BossShield::soundUp)
        .Field("soundBreak", &BossShield::soundBreak)
        .Field("soundBlocked", &BossShield::soundBlocked)
        .Field("breakFX", &BossShield::breakFX)
        .Field("advance", &BossShield::advance)
        .Field("advanceSpeed", &BossShield::advanceSpeed);
}

void BossShield::Strike(Submarine& boss, const AttackOrder& order, POS) {
    boss_ = &boss;
    order_ = order;
    up_ = true;
    if (shell) shell->SetActive(true);
    PlayFromBoss(soundUp);
    StartCoroutine(HoldCo());
}

Routine BossShield::HoldCo() {
    // With upSeconds 5 and a tell of 1 the shell stands plain for 4 seconds; a tell longer than
    // upSeconds skips this wait and the shell lasts the whole tell.
    co_await WaitForSeconds{std::max(0.0f, upSeconds - tellSeconds)};
    glowing_ = true;
    ShowTell(true);
    PlayTell();
    co_await WaitForSeconds{tellSeconds};
    Lower();
    StartCoroutine(BurstCo());
}

Routine BossShield::BurstCo() {
    // Lower has run before this starts, so the volleys themselves do not count as Striking.
    for (int i = 0; i < order_.rocketNumber && boss_; ++i) {
        PlayFromBoss(soundStrike);
        boss_->FireVolley(order_);
        co_await WaitForSeconds{order_.rocketFireRate};
    }
}

bool BossShield::Absorbs(GameObject* instigator) {
    if (!up_) return false;
    // The dash's trigger is a child of the submarine; a rocket flies on its own.
    const bool dash = instigator && instigator->GetComponentInParent<Player>();
    if (!dash) {
        PlayFromBoss(soundBlocked);
        return true;
    }
    StopAllCoroutines();
    Lower();
    PlayFromBoss(soundBreak);
    if (breakFX && shell) world().Instantiate(*breakFX, shell->transform().position(), 0);
    return false;
}

void BossShield::Update() {
    if (!boss_) return;
    const float target = up_ && !glowing_ ? -advance : 0.0f;
    boss_->lunge = Mathf::MoveTowards(boss_->lunge, target, advanceSpeed * time().deltaTime());
}

void BossShield::Lower() {
    // glowing_ must fall too, or the next shield would not bring the boss forward.
    up_ = glowing_ = false;
    ShowTell(false);
    if (shell) shell->SetActive(false);
}

void BossShield::Cancel() {
    StopAllCoroutines();
    Lower();
}

}  // namespace dw
