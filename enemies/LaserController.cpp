/*
 * Drives a group of laser traps through repeated cycles of warning, firing and going dark. Working
 * shows the objects, starts WorkingCo and slides the traps in; each cycle GetRandomLaserTrap
 * refills listPickedLaserTrap, and three passes over that list warn, fire and put out the same
 * traps. Stop ends the coroutine but leaves isWorking set, so Update keeps the field on the
 * camera's x while the traps slide out, and a second Working does nothing.
 */
#include "enemies/LaserController.hpp"

#include <algorithm>

#include "audio/SoundManager.hpp"
#include "enemies/LaserTrap.hpp"
#include "session/SoundCues.hpp"
#include "engine/render/Camera.hpp"

namespace dw {

DW_COMPONENT(LaserController);

namespace {

constexpr float kCycleDelay = 1;  // seconds to the first warning, and of every warning

}  // namespace

void LaserController::Reflect(TypeBuilder<LaserController>& t) {
    t.Field("warningSound", &LaserController::warningSound)
        .Field("laserSound", &LaserController::laserSound)
        .Field("maxLightning", &LaserController::maxLightning)
        .Field("Traps", &LaserController::Traps)
        .Field("trapGroup", &LaserController::trapGroup)
        .Field("timeLightning", &LaserController::timeLightning)
        .Method("Working", &LaserController::Working)
        .Method("Stop", &LaserController::Stop);
}

void LaserController::Start() {
    for (const Ref<GameObject>& trap : Traps) {
        if (trap) trap->SetActive(false);
    }
}

void LaserController::Update() {
    if (!isWorking) return;
    Camera* camera = Camera::main(world());
    if (!camera) return;
    transform().SetPosition({camera->transform().position().x, transform().position().y, 0});
}

void LaserController::Working() {
    if (isWorking) return;
    for (const Ref<GameObject>& trap : Traps) {
        if (trap) trap->SetActive(true);
    }
    isWorking = true;
    StartCoroutine(WorkingCo(kCycleDelay));
    for (const Ref<LaserTrap>& trap : trapGroup) {
        if (trap) trap->MoveIn();
    }
}

void LaserController::Stop() {
    // This may cut WorkingCo off while bolts are live, before its own StopLightning pass; MoveOut
    // puts them out instead.
    StopAllCoroutines();
    for (const Ref<LaserTrap>& trap : trapGroup) {
        if (trap) trap->MoveOut();
    }
}

// Draws without repeats by moving traps from a full list to the pick: from A, B and C, an index of
// 1 picks B and leaves A and C for the next draw. Empty entries of trapGroup are left out, and a
// count of zero or less picks none.
void LaserController::GetRandomLaserTrap(int numberGet) {
    listAllLaserTrap.clear();
    for (const Ref<LaserTrap>& trap : trapGroup) {
        if (trap) listAllLaserTrap.push_back(trap);
    }
    listPickedLaserTrap.clear();
    // More than there are would leave the pick short of traps: it takes them all.
    numberGet = std::min(numberGet, static_cast<int>(listAllLaserTrap.size()));
    for (int n = 0; n < numberGet; ++n) {
        // Range leaves out its upper bound, so the index stays inside the shrinking list.
        int i = world().random.Range(0, static_cast<int>(listAllLaserTrap.size()));
        listPickedLaserTrap.push_back(listAllLaserTrap[static_cast<std::size_t>(i)]);
        listAllLaserTrap.erase(listAllLaserTrap.begin() + i);
    }
}

// With a delay of 1 and timeLightning 0.3, the first warning comes at 1 s, the bolts at 2 s and
// the dark at 2.3 s, where the next warning follows at once: a cycle of 1.3 s. The loop has no
// exit of its own; Stop ends it.
Routine LaserController::WorkingCo(float delay) {
    co_await WaitForSeconds{delay};
    for (;;) {
        // A maxLightning of 2 gives a count of 1 or 2; zero or less is raised to 1.
        GetRandomLaserTrap(world().random.Range(1, std::max(1, maxLightning) + 1));
        // A trap can be removed between two waits (god mode deletes what hurts it).
        for (const Ref<LaserTrap>& trap : listPickedLaserTrap) {
            if (!trap) continue;
            trap->Warning();
            SoundManager::PlaySfxAt(warningSound, trap->transform().position());
            SoundCues::Raise(SoundCue::LaserCharge, Vector2(trap->transform().position()), time().time());
        }
        // Set before the wait, so StrikeTime gives the coming strike while the warning still
        // shows.
        strikeAt = time().time() + delay;
        co_await WaitForSeconds{delay};
        for (const Ref<LaserTrap>& trap : listPickedLaserTrap) {
            if (!trap) continue;
            trap->DoLightning(delay);
            SoundManager::PlaySfxAt(laserSound, trap->transform().position());
        }
        co_await WaitForSeconds{timeLightning};
        for (const Ref<LaserTrap>& trap : listPickedLaserTrap) {
            if (trap) trap->StopLightning();
        }
    }
}

}  // namespace dw
