#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/render/AnimatorController.hpp"

namespace dw {

class AnimatedGraphic;

// Plays an animator controller on its object: sprite frames on the object's
// sprite renderer or UI image, tweens of its scale, position and tint, and
// the controller's transitions. The machine steps once per frame after every
// Update (in LateUpdate), in scaled time times `speed`. A trigger lasts until
// the next step: a step that no transition uses it in drops it, so a trigger
// nothing listens for is simply ignored.
class Animator : public Behaviour {
public:
    AnimatorController controller;
    float speed = 1;  // playback rate, 1 = as authored

    static void Reflect(TypeBuilder<Animator>& t);

    void Start() override;
    void LateUpdate() override;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;  // the controller's start value, or 0, until set
    // Jumps to a state by name from its start; an unknown name is ignored.
    void Play(std::string_view state);
    // Jumps to the controller's first state from its start (a submarine brought back after its death).
    void PlayDefault();

    // The current state's name ("" before the first step or without a controller).
    std::string_view currentState() const;
    // Seconds spent in the current state at speed 1 (within the cycle for looping states).
    float stateTime() const { return time_; }

private:
    void Enter(int state);
    void Advance(float dt);
    bool Holds(const AnimationTransition& t, bool atEnd) const;
    void Apply();
    void RestoreUntweened(int next);

    const AnimatorControllerData* data_ = nullptr;
    AnimatedGraphic* graphic_ = nullptr;
    int state_ = -1;
    float time_ = 0;
    float stateLength_ = 0;    // the current state's length(), read every step
    bool endReached_ = false;  // this step completed a cycle or the state
    bool finished_ = false;    // a state that does not loop has ended
    int shownFrame_ = -1;
    std::set<std::string, std::less<>, PoolAllocator<std::string>> triggers_;  // set and used all through play
    std::map<std::string, float, std::less<>> floats_;
    Vector3 baseScale_{1, 1, 1};
    Vector3 basePosition_;
    Color baseColor_;
};

}  // namespace dw
