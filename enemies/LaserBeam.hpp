#pragma once
#include <string>

#include "engine/core/World.hpp"

namespace dw {

class Animator;

// The boss's beam. Its animation charges, fires and goes idle again; the
// damage zone (a trigger with contact damage) is live only while it fires,
// switched by the animation's end-of-state calls "BeamOn" and "BeamOff".
class LaserBeam : public Behaviour {
public:
    Ref<GameObject> damageZone;        // child that hurts what it touches, live only while firing
    std::string idleState = "idle";    // the animation state in which the beam is neither charging nor firing

    static void Reflect(TypeBuilder<LaserBeam>& t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void BeamOn();
    void BeamOff();
    // Charging or firing: its animation has left the idle state.
    bool Active() const;
    bool Firing() const;

private:
    Ref<Animator> anim;
};

}  // namespace dw
