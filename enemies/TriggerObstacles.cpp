/*
 * Awake switches off the target's gameplay behaviours and remembers them in listMono. A Player
 * entering the trigger starts WakeCo, which enables that list again, slides the target if asked
 * and then deactivates this object. isWorked, set during the waking, turns later entries away.
 */
#include "enemies/TriggerObstacles.hpp"

#include <algorithm>

#include "engine/audio/AudioSource.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/LightningBolt.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "player/Player.hpp"

namespace dw {

DW_COMPONENT(TriggerObstacles);

namespace {

// What a sleeping target keeps: its shape, body, picture and sound. Everything
// else on it (gameplay and animation) sleeps.
bool StaysAwake(const Behaviour& b) {
    return dynamic_cast<const Collider2D*>(&b) || dynamic_cast<const Rigidbody2D*>(&b) ||
           dynamic_cast<const SpriteRenderer*>(&b) || dynamic_cast<const AudioSource*>(&b) ||
           dynamic_cast<const LightningBolt*>(&b);
}

}  // namespace

void TriggerObstacles::Reflect(TypeBuilder<TriggerObstacles>& t) {
    t.Field("target", &TriggerObstacles::target)
        .Field("disableTargetOnStart", &TriggerObstacles::disableTargetOnStart)
        .Field("moveObject", &TriggerObstacles::moveObject)
        .Field("moveSpeed", &TriggerObstacles::moveSpeed)
        .Field("localOffset", &TriggerObstacles::localOffset);
}

void TriggerObstacles::Awake() {
    // A trigger without a target removes its own object; the return matters because the rest of
    // the method dereferences target.
    if (!target) {
        world().Destroy(&gameObject());
        return;
    }
    for (const auto& component : target->components()) {
        if (StaysAwake(*component)) continue;
        // Components that were already disabled are listed too, so waking enables them as well.
        listMono.emplace_back(component.get());
        component->SetEnabled(false);
    }
    target->SetActive(!disableTargetOnStart);
}

void TriggerObstacles::OnTriggerEnter2D(Collider2D& other) {
    if (isWorked || !other.gameObject().GetComponent<Player>()) return;
    StartCoroutine(WakeCo());
}

Routine TriggerObstacles::WakeCo() {
    if (!target) co_return;
    target->SetActive(true);
    for (const Ref<Behaviour>& b : listMono) {
        // A behaviour may have been destroyed while the target slept, hence the check.
        if (b) b->SetEnabled(true);
    }
    isWorked = true;
    if (moveObject) {
        Vector2 begin = target->transform().position();
        Vector2 end = begin + localOffset;
        float p = 0;
        do {
            // p is the finished fraction of the slide: at moveSpeed 2 a frame of 0.25 s adds 0.5,
            // so the slide takes half a second. moveSpeed must be positive, or p never reaches 1.
            p += moveSpeed * time().deltaTime();
            // Checked again on each pass, since the target can disappear while the coroutine waits
            // for the next frame.
            if (!target) co_return;
            Vector2 at = Vector2::Lerp(begin, end, std::min(p, 1.0f));
            target->transform().SetPosition({at.x, at.y, 0});
            co_await NextFrame{};
        } while (p < 1);
    }
    gameObject().SetActive(false);
}

}  // namespace dw
