/*
 * Slides two emitters and switches a bolt with its harmful box. MoveIn, Work and MoveOut set the
 * flags and starting places, FixedUpdate moves pos1 and pos2 by them, and Place writes both to the
 * transforms. The bolt is separate from the slide: DoLightning and StopLightning switch the box
 * and isWorking together, whatever the emitters are doing.
 */
#include "enemies/LaserTrap.hpp"

#include "engine/core/Mathf.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/LightningBolt.hpp"
#include "session/GlobalValue.hpp"

namespace dw {

DW_COMPONENT(LaserTrap);

namespace {

constexpr float kMoveInStart = 10;  // local x the emitters jump to when the field starts
constexpr float kWorkDelay = 0.1f;  // seconds from MoveIn to the start of the slide

}  // namespace

void LaserTrap::Reflect(TypeBuilder<LaserTrap>& t) {
    t.Field("point1", &LaserTrap::point1)
        .Field("point2", &LaserTrap::point2)
        .Field("speedMoveIn", &LaserTrap::speedMoveIn)
        .Field("speedMoveOut", &LaserTrap::speedMoveOut)
        .Field("offsetPlayer", &LaserTrap::offsetPlayer)
        .Field("warningFX1", &LaserTrap::warningFX1)
        .Field("warningFX2", &LaserTrap::warningFX2)
        .Method("Work", &LaserTrap::Work)
        .Method("MoveIn", &LaserTrap::MoveIn)
        .Method("MoveOut", &LaserTrap::MoveOut)
        .Method("Warning", &LaserTrap::Warning)
        .Method("StopLightning", &LaserTrap::StopLightning);
}

void LaserTrap::Start() {
    pos1 = pos2 = kMoveInStart;
    Lightning = GetComponent<LightningBolt>();
    boxCol = GetComponent<BoxCollider2D>();
    // The box starts off, so it stays harmless until the first DoLightning.
    if (boxCol) boxCol->SetEnabled(false);
    Show(warningFX1, false);
    Show(warningFX2, false);
}

void LaserTrap::FixedUpdate() {
    // DoLightning triggers the bolt once; this repeats it on every fixed step for as long as the
    // bolt is live.
    if (isWorking && Lightning) Lightning->Trigger();
    const float k = time().deltaTime();
    if (isMoveIn) {
        // Each step covers a share of what is left, so the slide slows toward its end: with a
        // speed of 1 and a step of 0.02 s, -10 moves to -9.9 on its way to -5.
        pos1 = Mathf::Lerp(pos1, -offsetPlayer, speedMoveIn * k);
        pos2 = Mathf::Lerp(pos2, offsetPlayer, speedMoveIn * k);
    } else if (isMoveOut) {
        pos1 = Mathf::Lerp(pos1, -2 * offsetPlayer, speedMoveOut * k);
        pos2 = Mathf::Lerp(pos2, 2 * offsetPlayer, speedMoveOut * k);
    } else {
        // At rest: an offsetPlayer of 5 gives -10 and 10, the same spots MoveIn uses.
        pos1 = -2 * offsetPlayer;
        pos2 = 2 * offsetPlayer;
    }
    Place();
}

void LaserTrap::Place() {
    if (point1) point1->SetLocalPosition({pos1, 0, 0});
    if (point2) point2->SetLocalPosition({pos2, 0, 0});
}

void LaserTrap::MoveIn() {
    pos1 = -kMoveInStart;
    pos2 = kMoveInStart;
    Place();
    Invoke("Work", kWorkDelay);
}

void LaserTrap::Work() {
    isMoveIn = true;
    if (boxCol) boxCol->SetEnabled(false);
}

void LaserTrap::MoveOut() {
    // FixedUpdate tests isMoveIn first, so leaving it set would keep the emitters in.
    isMoveIn = false;
    isMoveOut = true;
    StopLightning();
}

void LaserTrap::Show(const Ref<GameObject>& fx, bool show) const {
    if (!fx) return;
    // The flashing setting is read each time an effect is shown, so a change takes hold at the
    // next warning.
    fx->SetActive(show);
    // The warning's controller turns to its calm state on this parameter.
    if (auto* anim = fx->GetComponent<Animator>(); anim && show)
        anim->SetFloat("steady", GlobalValue::ReducedFlashing() ? 1 : 0);
}

void LaserTrap::Warning() {
    Show(warningFX1, true);
    Show(warningFX2, true);
}

bool LaserTrap::IsWarning() const {
    return (warningFX1 && warningFX1->activeSelf()) || (warningFX2 && warningFX2->activeSelf());
}

void LaserTrap::DoLightning(float) {
    Show(warningFX1, false);
    Show(warningFX2, false);
    if (Lightning) {
        // Set before Trigger, so the first trigger already runs with the player's setting.
        Lightning->steady = GlobalValue::ReducedFlashing();
        Lightning->Trigger();
    }
    if (boxCol) boxCol->SetEnabled(true);
    isWorking = true;
}

// MoveOut calls this on dark traps too, where it changes nothing. Once isWorking is false,
// FixedUpdate no longer triggers the bolt.
void LaserTrap::StopLightning() {
    if (boxCol) boxCol->SetEnabled(false);
    isWorking = false;
}

}  // namespace dw
