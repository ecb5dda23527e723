#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.hpp"

namespace dw {

enum class TweenProperty { Scale, Position, Color };
enum class TweenWrap { Once, Loop, PingPong };

// A value moved from `from` to `to` over `duration` while a state plays:
// scale multiplies the object's own scale, position adds to its own local
// position, color multiplies its sprite's tint.
struct AnimationTween {
    TweenProperty property = TweenProperty::Scale;
    float from[4] = {1, 1, 1, 1};
    float to[4] = {1, 1, 1, 1};
    float duration = 1;        // seconds at speed 1
    TweenWrap wrap = TweenWrap::Once;
    bool smooth = true;        // eases in and out instead of a constant rate
};

// One state: sprite frames and/or tweens. Its end is the end of its last
// frame or longest tween; a looping state reaches its end once per cycle.
struct AnimationState {
    std::string name;
    std::vector<Sprite> frames;
    float frameRate = 12;                // frames per second at speed 1
    bool loop = true;
    std::vector<AnimationTween> tweens;
    std::vector<std::string> onEnter;    // methods called on the object as the state is entered
    std::vector<std::string> onEnd;      // methods called on the object at the state's end
    // Seconds from start to end at speed 1.
    float length() const;
};

// A float parameter test: parameter > threshold, or < threshold.
struct AnimationCondition {
    std::string parameter;
    bool greater = true;
    float threshold = 0;
};

// A change of state, taken when every given part holds: its trigger was set,
// its conditions hold, and (with atEnd) the state has reached its end.
struct AnimationTransition {
    int from = -1;   // a state index, or -1 for any state
    int to = 0;
    std::string trigger;
    std::vector<AnimationCondition> conditions;
    bool atEnd = false;
};

// A parsed animator controller: the states, the transitions in the order
// they are tried, the first state and the float parameters' start values.
struct AnimatorControllerData {
    std::string name;
    std::vector<AnimationState> states;
    std::vector<AnimationTransition> transitions;
    int defaultState = 0;
    std::map<std::string, float, std::less<>> parameters;

    int FindState(std::string_view stateName) const;  // -1 when absent
};

}  // namespace dw
