/*
 * Bobs a body between two heights with a coroutine that kicks it upwards at intervals. CheckLimit
 * watches the height and sets isLimitUp, which MoveCo obeys.
 */
#include "enemies/JellyFish.hpp"

#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Animator.hpp"

namespace dw {

DW_COMPONENT(JellyFish);

void JellyFish::Reflect(TypeBuilder<JellyFish>& t) {
    t.Field("force", &JellyFish::force)
        .Field("rate", &JellyFish::rate)
        .Field("maxLocalY", &JellyFish::maxLocalY)
        .Field("minLocalY", &JellyFish::minLocalY)
        .Method("Swim", &JellyFish::Swim);
}

void JellyFish::Awake() {
    rig = GetComponent<Rigidbody2D>();
    // Kinematic until MoveCo begins, so gravity cannot shift it before Start measures the limits.
    if (rig) rig->bodyType = RigidbodyType2D::Kinematic;
}

void JellyFish::Start() {
    anim = GetComponent<Animator>();
    float y = transform().position().y;
    limitUp = y + maxLocalY;
    limitBottom = y + minLocalY;
    StartCoroutine(MoveCo());
}

Routine JellyFish::MoveCo() {
    if (rig) rig->bodyType = RigidbodyType2D::Dynamic;
    for (;;) {
        // At least a frame between kicks, so a rate of 0 kicks every frame instead of never yielding.
        do {
            rateCounter += time().deltaTime();
            CheckLimit();
            co_await NextFrame{};
        } while (rateCounter < rate);
        // Past the top, regular kicks wait until it has sunk to the bottom limit: started at 0
        // with the defaults, they stop at 5 and resume at -2.
        while (isLimitUp) {
            CheckLimit();
            co_await NextFrame{};
        }
        rateCounter = 0;
        Swim();
    }
}

void JellyFish::CheckLimit() {
    float y = transform().position().y;
    // Between the limits the flag keeps its last value.
    if (y >= limitUp) {
        isLimitUp = true;
    } else if (y <= limitBottom) {
        isLimitUp = false;
        Swim();
    }
}

void JellyFish::Swim() {
    if (anim) anim->SetTrigger("swim");
    if (rig) rig->SetVelocity(transform().up() * force);
}

}  // namespace dw
