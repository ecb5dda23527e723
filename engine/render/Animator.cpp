/*
 * Runs a state machine over a controller's parsed data and shows the result on the object's
 * sprite, tint, scale and position. Start notes the object's own values; LateUpdate then moves the
 * clock, shows the state and tries the transitions. A change of state goes through Enter, which
 * resets the clock and shows the new state at once. Tweens are worked out from the values noted in
 * Start, so their effect does not pile up from frame to frame.
 */
#include "engine/render/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/AnimatedGraphic.hpp"

namespace dw {
namespace {

// Turns a time into a tween's progress from 0 to 1. The duration must be above 0, which the parser
// checks. At 1.25 durations Once gives 1, Loop 0.25 and PingPong 0.75; smooth then eases 0.25 to
// 0.0625 * 2.5 = 0.156. At exactly one duration Loop is back at 0.
float Wrapped(const AnimationTween& t, float seconds) {
    float u = seconds / t.duration;
    switch (t.wrap) {
        case TweenWrap::Once:
            u = std::clamp(u, 0.0f, 1.0f);
            break;
        case TweenWrap::Loop:
            u -= std::floor(u);
            break;
        case TweenWrap::PingPong:
            u = std::fmod(std::max(u, 0.0f), 2.0f);
            if (u > 1) u = 2 - u;
            break;
    }
    return t.smooth ? u * u * (3 - 2 * u) : u;
}

bool Tweens(const AnimationState& s, TweenProperty p) {
    return std::any_of(s.tweens.begin(), s.tweens.end(), [p](const AnimationTween& t) { return t.property == p; });
}

}  // namespace

DW_COMPONENT(Animator);

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller).Field("speed", &Animator::speed);
}

void Animator::Start() {
    data_ = controller.data();
    graphic_ = GetComponent<AnimatedGraphic>();
    // Read before Enter, whose Apply already writes scaled and shifted values to the same places.
    baseScale_ = transform().localScale();
    basePosition_ = transform().localPosition();
    if (graphic_) baseColor_ = graphic_->animatedColor();
    if (data_ && state_ < 0) Enter(data_->defaultState);
}

void Animator::SetTrigger(std::string_view name) { triggers_.emplace(name); }

void Animator::ResetTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto it = floats_.find(name); it != floats_.end()) {
        it->second = value;
    } else {
        floats_.emplace(std::string(name), value);
    }
}

float Animator::GetFloat(std::string_view name) const {
    if (auto it = floats_.find(name); it != floats_.end()) return it->second;
    if (data_) {
        if (auto it = data_->parameters.find(name); it != data_->parameters.end()) return it->second;
    }
    return 0;
}

// Does nothing before Start, which sets data_. Naming the current state restarts it.
void Animator::Play(std::string_view state) {
    if (!data_) return;
    int index = data_->FindState(state);
    if (index >= 0) Enter(index);
}

void Animator::PlayDefault() {
    if (data_) Enter(data_->defaultState);
}

std::string_view Animator::currentState() const {
    return data_ && state_ >= 0 ? std::string_view(data_->states[state_].name) : std::string_view();
}

void Animator::LateUpdate() {
    if (!data_ || state_ < 0) {
        triggers_.clear();
        return;
    }
    Advance(time().deltaTime() * speed);
    const AnimationState& s = data_->states[state_];
    // A looping state is "at its end" only in the step that completes a cycle.
    bool atEnd = s.loop ? endReached_ : time_ >= stateLength_;
    // The first transition that holds wins, so their order in the file is their priority.
    for (const AnimationTransition& t : data_->transitions) {
        if (Holds(t, atEnd)) {
            if (!t.trigger.empty()) ResetTrigger(t.trigger);
            Enter(t.to);
            break;
        }
    }
    triggers_.clear();
}

void Animator::Advance(float dt) {
    const AnimationState& s = data_->states[state_];
    const float length = stateLength_;
    // A negative step counts as 0, so time_ never runs backwards and the frame index in Apply
    // cannot fall below 0.
    time_ += std::max(dt, 0.0f);
    endReached_ = false;
    // A looping state of length 0 takes the other branch, as fmod by 0 gives NaN.
    if (s.loop && length > 0) {
        if (time_ >= length) {
            // With a length of 0.25, a time of 0.6 becomes 0.1: two cycles have passed, yet onEnd
            // is sent once.
            time_ = std::fmod(time_, length);
            endReached_ = true;
        }
    } else if (time_ >= length) {
        time_ = length;
        // A state that does not loop ends once.
        endReached_ = !finished_;
        finished_ = true;
    }
    Apply();
    if (endReached_) {
        for (const std::string& method : s.onEnd) gameObject().SendMessage(method);
    }
}

bool Animator::Holds(const AnimationTransition& t, bool atEnd) const {
    if (t.from >= 0 && t.from != state_) return false;
    // Without this, a rule such as "any state to hurt while health < 0.3" would enter hurt anew on
    // each step and hold it at its start. With a trigger, a state may restart itself.
    if (t.from < 0 && t.to == state_ && t.trigger.empty()) return false;
    if (!t.trigger.empty() && !triggers_.count(t.trigger)) return false;
    if (t.atEnd && !atEnd) return false;
    return std::all_of(t.conditions.begin(), t.conditions.end(), [this](const AnimationCondition& c) {
        float v = GetFloat(c.parameter);
        return c.greater ? v > c.threshold : v < c.threshold;
    });
}

// Puts back what the old state tweened and the next one does not, since Apply writes only the
// properties its own state tweens. Must run while state_ is still the old state.
void Animator::RestoreUntweened(int next) {
    if (state_ < 0) return;
    const AnimationState& from = data_->states[state_];
    const AnimationState& to = data_->states[next];
    for (TweenProperty p : {TweenProperty::Scale, TweenProperty::Position, TweenProperty::Color}) {
        if (!Tweens(from, p) || Tweens(to, p)) continue;
        if (p == TweenProperty::Scale) transform().SetLocalScale(baseScale_);
        if (p == TweenProperty::Position) transform().SetLocalPosition(basePosition_);
        if (p == TweenProperty::Color && graphic_) graphic_->SetAnimatedColor(baseColor_);
    }
}

void Animator::Enter(int state) {
    RestoreUntweened(state);
    state_ = state;
    stateLength_ = data_->states[state].length();
    time_ = 0;
    endReached_ = false;
    finished_ = false;
    // No frame has this index, so Apply sets the sprite even when both states are at frame 0.
    shownFrame_ = -1;
    Apply();
    for (const std::string& method : data_->states[state].onEnter) gameObject().SendMessage(method);
}

void Animator::Apply() {
    const AnimationState& s = data_->states[state_];
    if (!s.frames.empty() && graphic_) {
        int n = static_cast<int>(s.frames.size());
        // time_ and the frame rate are never negative: the cut is the floor.
        int frame = static_cast<int>(time_ * s.frameRate);
        // time_ stays within one cycle, so only a state whose tweens outlast its frames needs the division.
        if (!s.loop) frame = std::min(frame, n - 1);
        else if (frame >= n) frame %= n;
        if (frame != shownFrame_) {
            graphic_->SetAnimatedSprite(s.frames[frame]);
            shownFrame_ = frame;
        }
    }
    // Each tween starts from the base values, so of two tweens on one property the later one wins.
    for (const AnimationTween& t : s.tweens) {
        float u = Wrapped(t, time_);
        float v[4];
        for (int i = 0; i < 4; ++i) v[i] = t.from[i] + (t.to[i] - t.from[i]) * u;
        switch (t.property) {
            case TweenProperty::Scale:
                transform().SetLocalScale({baseScale_.x * v[0], baseScale_.y * v[1], baseScale_.z});
                break;
            case TweenProperty::Position:
                transform().SetLocalPosition(basePosition_ + Vector3{v[0], v[1], 0});
                break;
            case TweenProperty::Color:
                if (graphic_) {
                    Color c{baseColor_.r * v[0], baseColor_.g * v[1], baseColor_.b * v[2], baseColor_.a * v[3]};
                    graphic_->SetAnimatedColor(c);
                }
                break;
        }
    }
}

}  // namespace dw
