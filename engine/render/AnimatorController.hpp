#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/AnimatorControllerData.hpp"

namespace dw {

// A handle to an animation state machine defined in a file under
// content/art/ (NAME.anim.json), loaded once per run and shared:
//
//   { "default": "idle",
//     "parameters": { "health": 1 },
//     "states": [
//       { "name": "idle", "frames": ["sub_0.svg", "sub_1.svg"], "fps": 8, "loop": true },
//       { "name": "attack", "loop": false, "onEnter": ["Play"], "onEnd": ["AttackDone"],
//         "tweens": [ { "property": "scale", "from": [1, 1], "to": [1.2, 0.9],
//                       "duration": 0.15, "wrap": "pingpong", "smooth": true } ] } ],
//     "transitions": [
//       { "from": "idle", "to": "attack", "trigger": "attack" },
//       { "from": "attack", "to": "idle", "atEnd": true },
//       { "from": "*", "to": "hurt", "when": [ ["health", "<", 0.3] ] } ] }
//
// Tween properties are "scale", "position" ([x, y]) and "color" ([r, g, b, a]
// or "#rrggbbaa"); wraps are "once", "loop" and "pingpong"; "from": "*" is any state.
class AnimatorController {
public:
    AnimatorController() = default;

    // The named controller; nothing when the file is missing or broken (logged with the place).
    static std::optional<AnimatorController> FromText(std::string_view name);
    std::string ToText() const { return data_ ? data_->name : std::string(); }
    // Parses a controller's JSON text; throws ContentError naming file and place.
    static AnimatorController Parse(std::string_view json, std::string_view file);

    explicit operator bool() const { return data_ != nullptr; }
    const AnimatorControllerData* data() const { return data_.get(); }

private:
    explicit AnimatorController(std::shared_ptr<const AnimatorControllerData> data) : data_(std::move(data)) {}
    static AnimatorController Make(std::string_view json, std::string_view file, std::string_view name);
    std::shared_ptr<const AnimatorControllerData> data_;
};

}  // namespace dw
