#pragma once
#include "engine/core/Vector2.hpp"

namespace dw {

class AudioClip;
class AudioSource;
class GameObject;
class Transform;

// What every rocket does on its first frame, the player's, the boss's and
// the lane rockets alike.

// Turns a rocket to its launch direction: straight up, right and left
// exactly, any other direction along it.
void FaceLaunchDirection(Transform& rocket, Vector2 direction);
// Adds the rocket's looping engine sound to its object, at 0.85 when the
// sound switch is on and silent when it is off.
AudioSource* StartEngine(GameObject& rocket, const AudioClip& clip);

}  // namespace dw
