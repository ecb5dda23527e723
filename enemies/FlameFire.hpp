#pragma once
#include "engine/core/World.hpp"

namespace dw {

class Animator;

// A flame jet that bursts at a fixed rate and burns the player's submarine
// at most once per burst while it is inside the flame's trigger. The burst
// animation ("fire") calls Stopped as it dies down.
class FlameFire : public Behaviour {
public:
    float delay = 0;          // seconds from enabling to the first burst
    float fireRate = 3;       // seconds from one burst to the next
    int damageToPlayer = 50;  // health points a burst takes

    static void Reflect(TypeBuilder<FlameFire>& t);

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;

    // Starts a burst: "fire" on the animator; the burst can hurt.
    void Fire();
    // The burst has died down: it no longer hurts.
    void Stopped();
    Routine FireRateCo();

    bool IsFiring() const { return isFiring; }
    // Game time of the next burst.
    double NextFireTime() const { return nextFire; }

private:
    void Burn(Collider2D& other);

    Ref<Animator> anim;
    bool isFiring = false;
    double nextFire = 0;
};

}  // namespace dw
