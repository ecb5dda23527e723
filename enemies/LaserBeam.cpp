/*
 * Switches a beam's damage zone on and off through calls made by name, and reports its state from
 * two separate sources. Active reads the animation state, so it also covers the charge, while
 * Firing looks only at the damage zone.
 */
#include "enemies/LaserBeam.hpp"

#include "engine/render/Animator.hpp"

namespace dw {

DW_COMPONENT(LaserBeam);

void LaserBeam::Reflect(TypeBuilder<LaserBeam>& t) {
    t.Field("damageZone", &LaserBeam::damageZone)
        .Field("idleState", &LaserBeam::idleState)
        .Method("BeamOn", &LaserBeam::BeamOn)
        .Method("BeamOff", &LaserBeam::BeamOff);
}

void LaserBeam::Awake() { anim = GetComponent<Animator>(); }

// A beam hidden mid-fire comes back harmless.
void LaserBeam::OnEnable() { BeamOff(); }
void LaserBeam::OnDisable() { BeamOff(); }

void LaserBeam::BeamOn() {
    if (damageZone) damageZone->SetActive(true);
}

void LaserBeam::BeamOff() {
    if (damageZone) damageZone->SetActive(false);
}

bool LaserBeam::Active() const {
    // Without an animator, or while its state name is still empty, the beam counts as inactive.
    if (!isActiveAndEnabled() || !anim) return false;
    return !anim->currentState().empty() && anim->currentState() != idleState;
}

bool LaserBeam::Firing() const { return damageZone && damageZone->activeInHierarchy(); }

}  // namespace dw
