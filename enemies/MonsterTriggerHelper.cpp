/*
 * Keeps creatures hidden and bodies held until the player arrives. Start makes the bodies
 * kinematic and leaves the hiding to a delayed coroutine; a player entering the trigger starts
 * ReleaseCo, which undoes both. Unset or removed entries in either list are skipped.
 */
#include "enemies/MonsterTriggerHelper.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "player/Player.hpp"

namespace dw {

DW_COMPONENT(MonsterTriggerHelper);

namespace {

constexpr float kHideDelay = 0.1f;  // seconds after the level starts that the monsters go

}  // namespace

void MonsterTriggerHelper::Reflect(TypeBuilder<MonsterTriggerHelper>& t) {
    t.Field("Monsters", &MonsterTriggerHelper::Monsters)
        .Field("rigidbodyObjs", &MonsterTriggerHelper::rigidbodyObjs)
        .Field("delayActiveRigidbody", &MonsterTriggerHelper::delayActiveRigidbody);
}

void MonsterTriggerHelper::Start() {
    // The monsters stay active until the delay is over, while the bodies below are held at once.
    if (!Monsters.empty()) StartCoroutine(DisableAllEnemiesCo(kHideDelay));
    for (const Ref<Rigidbody2D>& body : rigidbodyObjs) {
        if (body) body->bodyType = RigidbodyType2D::Kinematic;
    }
}

Routine MonsterTriggerHelper::DisableAllEnemiesCo(float delay) {
    co_await WaitForSeconds{delay};
    for (const Ref<GameObject>& monster : Monsters) {
        if (monster) monster->SetActive(false);
    }
}

void MonsterTriggerHelper::OnTriggerEnter2D(Collider2D& other) {
    if (other.gameObject().GetComponent<Player>()) StartCoroutine(ReleaseCo());
}

Routine MonsterTriggerHelper::ReleaseCo() {
    for (const Ref<GameObject>& monster : Monsters) {
        if (monster) monster->SetActive(true);
    }
    for (const Ref<Rigidbody2D>& body : rigidbodyObjs) {
        if (!body) continue;
        body->bodyType = RigidbodyType2D::Dynamic;
        // The wait follows each body released, so three bodies at 0.1 s go at 0, 0.1 and 0.2 s. A
        // missing body costs no wait.
        co_await WaitForSeconds{delayActiveRigidbody};
    }
}

}  // namespace dw
