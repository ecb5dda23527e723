/*
 * Turns the player's entry into a timed run of rocket launches. OnTriggerEnter2D lets the first
 * valid entry through and starts WaveCo, which walks the lanes list, warning, waiting and calling
 * Launch for each. FightingBoss looks the boss up afresh before each warning and again at each
 * launch, since it can die during the waits.
 */
#include "enemies/LaneRocketWave.hpp"

#include "enemies/PlayerFacing.hpp"
#include "enemies/RocketSpecial.hpp"
#include "enemies/Submarine.hpp"
#include "enemies/WarningRocketSpecial.hpp"
#include "engine/physics/Collider2D.hpp"

namespace dw {

DW_COMPONENT(LaneRocketWave);

namespace {

// The boss fighting the play now, if any.
Submarine* FightingBoss() {
    PlaySession* play = PlaySession::Current;
    Submarine* boss = play ? play->boss.get() : nullptr;
    return boss && !boss->isDead && boss->isActiveAndEnabled() ? boss : nullptr;
}

}  // namespace

void LaneRocketWave::Reflect(TypeBuilder<LaneRocketWave>& t) {
    t.Field("rocket", &LaneRocketWave::rocket)
        .Field("lanes", &LaneRocketWave::lanes)
        .Field("warningTime", &LaneRocketWave::warningTime)
        .Field("interval", &LaneRocketWave::interval)
        .Field("acc", &LaneRocketWave::acc)
        .Field("launchDirection", &LaneRocketWave::launchDirection);
}

void LaneRocketWave::OnTriggerEnter2D(Collider2D& other) {
    PlaySession* play = PlaySession::Current;
    if (isWork || !other.gameObject().GetComponent<Player>()) return;
    // Checked before isWork is set, so an entry outside play does not use up the wave. An entry
    // during play does, even if WaveCo then finds no boss.
    if (!play || play->state != GameState::Playing) return;
    isWork = true;
    StartCoroutine(WaveCo());
}

Routine LaneRocketWave::WaveCo() {
    for (const BossAttackSquence& step : lanes) {
        // A boss shot down ends the wave.
        if (!FightingBoss()) co_return;
        if (WarningRocketSpecial* panel = WarningRocketSpecial::Instance) panel->ShowWarning(static_cast<int>(step.attackPOS));
        // With a warningTime of 0.8 and an interval of 1.2, the first rocket leaves 0.8 seconds
        // after the entry and the others 2 seconds apart.
        co_await WaitForSeconds{warningTime};
        Launch(step.attackPOS);
        co_await WaitForSeconds{interval};
    }
}

void LaneRocketWave::Launch(POS lane) {
    Submarine* boss = FightingBoss();
    // The boss may have fallen during the warning; then no rocket leaves, and the next check in
    // WaveCo ends the wave.
    if (!boss || !rocket) return;
    Vector3 at = boss->firePoint ? boss->firePoint->position() : boss->transform().position();
    GameObject* copy = world().Instantiate(rocket->gameObject(), at, 0);
    if (auto* laneRocket = copy->GetComponent<RocketSpecial>()) {
        // Only x is mirrored, so an upward or downward slant stays as it was set.
        Vector2 direction{launchDirection.x * PlayerSide(), launchDirection.y};
        laneRocket->Init(direction, acc, true, &boss->gameObject(), lane, boss);
    }
}

}  // namespace dw
