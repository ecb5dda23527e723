/*
 * Turns a controller's JSON text into the state machine data that handles share, and keeps the
 * files already loaded. FromText finds and reads the file, Make parses the text, and a Parser
 * walks the JSON, filling in defaults and turning state names into indexes. A problem in the
 * content is thrown as a ContentError with its place; FromText logs it and returns nothing, while
 * Parse lets it through to its caller. The checks made here are what playback relies on when it
 * divides by rates and durations or indexes states.
 */
#include "engine/render/AnimatorController.hpp"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/FileContents.hpp"
#include "engine/core/ContentName.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/data/JsonText.hpp"
#include "engine/platform/AssetFolder.hpp"

namespace dw {
namespace {

using Json = nlohmann::json;

// Reads one controller. The methods pass along "at", the place of the value in hand, such as
// "/states/0/tweens/1", so that an error can point to it. The first problem found ends the parse,
// and no half-filled data gets out.
class Parser {
public:
    Parser(std::string file, std::string name) : file_(std::move(file)), name_(std::move(name)) {}

    // The states are read before "default" and the transitions, because StateIndex looks their
    // names up in data. At least one state is required, so the default index 0 is valid when
    // "default" is left out.
    AnimatorControllerData Controller(const Json& root) {
        if (!root.is_object()) Fail("", "expected an object with \"states\"");
        AnimatorControllerData data;
        data.name = name_;
        if (root.contains("parameters")) Parameters(root["parameters"], data);
        const Json& states = Member(root, "states", "", "a list of states");
        if (!states.is_array() || states.empty()) Fail("/states", "expected a list of at least one state");
        for (std::size_t i = 0; i < states.size(); ++i) {
            data.states.push_back(State(states[i], "/states/" + std::to_string(i)));
            // FindState returns the first match, so an index other than i means that an earlier
            // state has the same name. With "idle" at 0 and again at 2, the lookup gives 0, not 2.
            if (data.FindState(data.states.back().name) != static_cast<int>(i)) {
                std::string name = data.states.back().name;
                Fail("/states/" + std::to_string(i) + "/name", "a second state named \"" + name + "\"");
            }
        }
        if (root.contains("default")) data.defaultState = StateIndex(data, root["default"], "/default", false);
        if (root.contains("transitions")) {
            const Json& list = root["transitions"];
            if (!list.is_array()) Fail("/transitions", "expected a list");
            for (std::size_t i = 0; i < list.size(); ++i) {
                data.transitions.push_back(Transition(data, list[i], "/transitions/" + std::to_string(i)));
            }
        }
        return data;
    }

private:
    // Marked noreturn because callers go straight on to use the value they have just checked.
    [[noreturn]] void Fail(const std::string& at, const std::string& problem) const {
        throw ContentError(file_, at, problem);
    }

    // For keys that must be there. The check has to come before o[key]: on a const Json,
    // operator[] does not add a missing key, and reading one is undefined.
    const Json& Member(const Json& o, const char* key, const std::string& at, const char* what) const {
        if (!o.is_object() || !o.contains(key)) Fail(at + "/" + key, std::string("expected ") + what);
        return o[key];
    }

    // The callers pass the field's own default as the fallback, so a state without "fps" keeps 12.
    // Only the type is checked here; a range, such as above 0, is the caller's to check.
    float Number(const Json& o, const char* key, float fallback, const std::string& at) const {
        if (!o.contains(key)) return fallback;
        if (!o[key].is_number()) Fail(at + "/" + key, "expected a number");
        return o[key].get<float>();
    }

    bool Flag(const Json& o, const char* key, bool fallback, const std::string& at) const {
        if (!o.contains(key)) return fallback;
        if (!o[key].is_boolean()) Fail(at + "/" + key, "expected true or false");
        return o[key].get<bool>();
    }

    // These are the start values that Animator::GetFloat falls back on until SetFloat gives the
    // parameter a value of its own.
    void Parameters(const Json& p, AnimatorControllerData& data) const {
        if (!p.is_object()) Fail("/parameters", "expected an object of names and numbers");
        for (auto it = p.begin(); it != p.end(); ++it) {
            if (!it.value().is_number()) Fail("/parameters/" + it.key(), "expected a number");
            data.parameters[it.key()] = it.value().get<float>();
        }
    }

    // A missing key gives an empty list, so leaving out "frames", "onEnter" or "onEnd" is no
    // error.
    std::vector<std::string> Names(const Json& o, const char* key, const std::string& at) const {
        std::vector<std::string> out;
        if (!o.contains(key)) return out;
        const Json& list = o[key];
        if (!list.is_array()) Fail(at + "/" + key, "expected a list of names");
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_string()) Fail(at + "/" + key + "/" + std::to_string(i), "expected a name");
            out.push_back(list[i].get<std::string>());
        }
        return out;
    }

    AnimationState State(const Json& s, const std::string& at) const {
        AnimationState state;
        // Member also makes sure that s is an object, which the lookups by key further down need.
        const Json& name = Member(s, "name", at, "a state name");
        if (!name.is_string() || name.get<std::string>().empty()) Fail(at + "/name", "expected a state name");
        state.name = name.get<std::string>();
        std::vector<std::string> frames = Names(s, "frames", at);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            std::optional<Sprite> sprite = Sprite::FromText(frames[i]);
            if (!ContentName::StaysInside(frames[i])) Fail(at + "/frames/" + std::to_string(i), std::string(ContentName::kOutside));
            if (!sprite || !*sprite) Fail(at + "/frames/" + std::to_string(i), "no sprite \"" + frames[i] + "\"");
            state.frames.push_back(*sprite);
        }
        state.frameRate = Number(s, "fps", state.frameRate, at);
        // length() divides by the frame rate, so 0 must not get through.
        if (state.frameRate <= 0) Fail(at + "/fps", "expected frames per second above 0");
        state.loop = Flag(s, "loop", state.loop, at);
        state.onEnter = Names(s, "onEnter", at);
        state.onEnd = Names(s, "onEnd", at);
        if (s.contains("tweens")) {
            const Json& list = s["tweens"];
            if (!list.is_array()) Fail(at + "/tweens", "expected a list");
            for (std::size_t i = 0; i < list.size(); ++i) {
                state.tweens.push_back(Tween(list[i], at + "/tweens/" + std::to_string(i)));
            }
        }
        return state;
    }

    // Fills only the components the content gives; the rest of out keeps what the caller put
    // there. A colour without alpha therefore keeps the tween's default of 1, which leaves the
    // sprite's own alpha as it is.
    void Values(const Json& v, TweenProperty property, float (&out)[4], const std::string& at) const {
        if (property == TweenProperty::Color && v.is_string()) {
            std::string hex = v.get<std::string>();
            if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') Fail(at, "expected \"#rrggbb\" or \"#rrggbbaa\"");
            // Seven characters give three rounds and nine give four. "#ff8000" becomes 1, 128 /
            // 255 = 0.502 and 0, the pairs starting at characters 1, 3 and 5.
            for (std::size_t c = 0; c * 2 + 1 < hex.size(); ++c) {
                try {
                    out[c] = static_cast<float>(std::stoi(hex.substr(1 + c * 2, 2), nullptr, 16)) / 255.0f;
                } catch (const std::exception&) {
                    Fail(at, "expected hexadecimal digits");
                }
            }
            return;
        }
        std::size_t want = property == TweenProperty::Color ? 4 : 2;
        // A colour takes three or four numbers, a scale or position exactly two. The upper limit
        // also keeps the loop below inside the four floats of out.
        if (!v.is_array() || v.size() < (property == TweenProperty::Color ? 3 : 2) || v.size() > want) {
            Fail(at, property == TweenProperty::Color ? "expected [r, g, b] or [r, g, b, a]" : "expected [x, y]");
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) Fail(at + "/" + std::to_string(i), "expected a number");
            out[i] = v[i].get<float>();
        }
    }

    AnimationTween Tween(const Json& t, const std::string& at) const {
        static const std::map<std::string, TweenProperty> properties{
            {"scale", TweenProperty::Scale}, {"position", TweenProperty::Position}, {"color", TweenProperty::Color}};
        static const std::map<std::string, TweenWrap> wraps{
            {"once", TweenWrap::Once}, {"loop", TweenWrap::Loop}, {"pingpong", TweenWrap::PingPong}};
        AnimationTween tween;
        const Json& p = Member(t, "property", at, "\"scale\", \"position\" or \"color\"");
        if (!p.is_string() || !properties.count(p.get<std::string>())) {
            Fail(at + "/property", "expected \"scale\", \"position\" or \"color\"");
        }
        tween.property = properties.at(p.get<std::string>());
        // The struct's default of 1 suits scale and colour, which multiply. Position is added, so
        // a missing "from" or "to" must mean 0, or the object would be shifted by one unit each
        // way.
        if (tween.property == TweenProperty::Position) {
            std::fill(std::begin(tween.from), std::end(tween.from), 0.0f);
            std::fill(std::begin(tween.to), std::end(tween.to), 0.0f);
        }
        if (t.contains("from")) Values(t["from"], tween.property, tween.from, at + "/from");
        if (t.contains("to")) Values(t["to"], tween.property, tween.to, at + "/to");
        tween.duration = Number(t, "duration", tween.duration, at);
        // Playback divides the state's time by this duration.
        if (tween.duration <= 0) Fail(at + "/duration", "expected seconds above 0");
        if (t.contains("wrap")) {
            const Json& w = t["wrap"];
            if (!w.is_string() || !wraps.count(w.get<std::string>())) {
                Fail(at + "/wrap", "expected \"once\", \"loop\" or \"pingpong\"");
            }
            tween.wrap = wraps.at(w.get<std::string>());
        }
        tween.smooth = Flag(t, "smooth", tween.smooth, at);
        return tween;
    }

    // Turns a state name into its index. "*" gives -1, which Animator::Holds takes as any state,
    // but only where anyAllowed is set: in "to" or "default" it is looked up like any other name.
    int StateIndex(const AnimatorControllerData& data, const Json& name, const std::string& at, bool anyAllowed) const {
        if (!name.is_string()) Fail(at, "expected a state name");
        std::string n = name.get<std::string>();
        if (anyAllowed && n == "*") return -1;
        int index = data.FindState(n);
        if (index < 0) Fail(at, "no state named \"" + n + "\"");
        return index;
    }

    // ["health", "<", 0.3] becomes parameter "health", greater false, threshold 0.3. The parameter
    // need not be listed under "parameters"; one that is not reads as 0 until it is set.
    AnimationCondition Condition(const Json& c, const std::string& at) const {
        if (!c.is_array() || c.size() != 3 || !c[0].is_string() || !c[1].is_string() || !c[2].is_number()) {
            Fail(at, "expected [\"parameter\", \">\" or \"<\", number]");
        }
        std::string op = c[1].get<std::string>();
        if (op != ">" && op != "<") Fail(at + "/1", "expected \">\" or \"<\"");
        return AnimationCondition{c[0].get<std::string>(), op == ">", c[2].get<float>()};
    }

    AnimationTransition Transition(const AnimatorControllerData& data, const Json& t, const std::string& at) const {
        AnimationTransition tr;
        // Only "from" may be "*", since a transition needs one definite state to go to.
        tr.from = StateIndex(data, Member(t, "from", at, "a state name or \"*\""), at + "/from", true);
        tr.to = StateIndex(data, Member(t, "to", at, "a state name"), at + "/to", false);
        if (t.contains("trigger")) {
            if (!t["trigger"].is_string()) Fail(at + "/trigger", "expected a trigger name");
            tr.trigger = t["trigger"].get<std::string>();
        }
        if (t.contains("when")) {
            const Json& list = t["when"];
            if (!list.is_array()) Fail(at + "/when", "expected a list of conditions");
            for (std::size_t i = 0; i < list.size(); ++i) {
                tr.conditions.push_back(Condition(list[i], at + "/when/" + std::to_string(i)));
            }
        }
        tr.atEnd = Flag(t, "atEnd", false, at);
        // Such a transition would be taken on every frame.
        if (tr.trigger.empty() && tr.conditions.empty() && !tr.atEnd) {
            Fail(at, "needs a trigger, a condition (\"when\") or \"atEnd\"");
        }
        return tr;
    }

    std::string file_;
    std::string name_;
};

}  // namespace

// The longest of the frames' run and the tweens. Two frames at 8 per second last 0.25 s; a
// pingpong tween of 0.15 s counts there and back, 0.3 s, so together the state lasts 0.3 s. With
// neither frames nor tweens the length is 0.
float AnimationState::length() const {
    float l = frames.empty() ? 0.0f : static_cast<float>(frames.size()) / frameRate;
    for (const AnimationTween& t : tweens) l = std::max(l, t.wrap == TweenWrap::PingPong ? 2 * t.duration : t.duration);
    return l;
}

int AnimatorControllerData::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

// The file also serves as the controller's name, which ToText returns.
AnimatorController AnimatorController::Parse(std::string_view json, std::string_view file) {
    return Make(json, file, file);
}

AnimatorController AnimatorController::Make(std::string_view json, std::string_view file, std::string_view name) {
    const Json root = JsonText::Parse(json, std::string(file));
    Parser parser{std::string(file), std::string(name)};
    return AnimatorController(std::make_shared<AnimatorControllerData>(parser.Controller(root)));
}

// An empty name is a valid choice of no controller and gives an empty handle; nullopt stands for a
// failure. Handles to the same file share one set of data, so a second call neither reads nor
// parses it again.
std::optional<AnimatorController> AnimatorController::FromText(std::string_view name) {
    if (name.empty()) return AnimatorController();
    if (!ContentName::StaysInside(name)) return std::nullopt;
    // Keyed by the file, not the name: the content folder can be pointed elsewhere.
    static std::map<std::filesystem::path, AnimatorController> cache;
    std::filesystem::path path = AssetFolder::Resolve("art") / std::filesystem::path(name);
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string problem;
    std::optional<std::string> text = FileContents::Read(path, problem);
    if (!text) {
        Log::Error("cannot read the animator controller file art/" + std::string(name) + ": " + problem);
        return std::nullopt;
    }
    try {
        // Errors show the place with its "art/" folder, while the controller keeps the bare name,
        // so that ToText gives back what FromText was given.
        AnimatorController c = Make(*text, "art/" + std::string(name), name);
        // Only a controller that parsed is kept. A missing or broken file is tried and logged
        // again on the next call, so it can be mended during the run.
        cache.emplace(path, c);
        return c;
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return std::nullopt;
    }
}

}  // namespace dw
