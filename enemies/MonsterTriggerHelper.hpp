#pragma once
#include <vector>

#include "engine/core/World.hpp"

namespace dw {

class Rigidbody2D;

// Hides a group of creatures and holds a group of bodies still until the
// player's submarine enters this trigger; then shows the creatures and lets
// the bodies go one after another. Every entry does it again.
class MonsterTriggerHelper : public Behaviour {
public:
    std::vector<Ref<GameObject>> Monsters;        // hidden shortly after the level starts
    std::vector<Ref<Rigidbody2D>> rigidbodyObjs;  // held (kinematic) until released
    float delayActiveRigidbody = 0.1f;            // seconds between releasing two bodies

    static void Reflect(TypeBuilder<MonsterTriggerHelper>& t);

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // Waits, then hides every monster that is set.
    Routine DisableAllEnemiesCo(float delay);
    // Shows the monsters and releases the bodies in order.
    Routine ReleaseCo();
};

}  // namespace dw
