/*
 * Sets a rocket's starting rotation and gives it a looping engine sound. Both helpers work on
 * whatever rocket object they are handed and keep no state of their own.
 */
#include "player/RocketLaunch.hpp"

#include <cmath>

#include "audio/ScreenPan.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "session/GlobalValue.hpp"

namespace dw {
namespace {

constexpr float kEngineVolume = 0.85f;

}  // namespace

void FaceLaunchDirection(Transform& rocket, Vector2 direction) {
    if (direction == Vector2::up()) rocket.SetRotation(90);
    else if (direction == Vector2::right()) rocket.SetRotation(0);
    else if (direction == Vector2::left()) rocket.SetRotation(180);
    else rocket.SetRotation(std::atan2(direction.y, direction.x) * Mathf::Rad2Deg);
}

AudioSource* StartEngine(GameObject& rocket, const AudioClip& clip) {
    auto* engine = rocket.AddComponent<AudioSource>();
    engine->playOnAwake = false;
    engine->clip = clip;
    engine->loop = true;
    // The sound switch is read once, here; with it off the loop still plays, at volume 0.
    engine->volume = GlobalValue::isSound ? kEngineVolume : 0.0f;
    rocket.AddComponent<ScreenPan>();
    engine->Play();
    return engine;
}

}  // namespace dw
