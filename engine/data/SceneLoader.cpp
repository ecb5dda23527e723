/*
 * Turns the text of a scene or template file into staged objects. SceneData holds the parsed
 * document without touching a world, and SceneLoader::Build hands it to a FileBuild, which walks
 * the objects depth first and writes placement, components and fields as it goes. References and
 * component checks cannot be settled during that walk, so they are queued and run afterwards,
 * references first. A problem is thrown as a ContentError with the JSON pointer put together on
 * the way down; Build then discards the roots made so far and rethrows.
 */
#include "engine/data/SceneLoader.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/ContentName.hpp"
#include "engine/core/FileContents.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/data/JsonText.hpp"
#include "engine/data/Project.hpp"
#include "engine/data/TemplateLibrary.hpp"

namespace dw {

using nlohmann::json;

// Keeps nlohmann::json out of the header, which only forward-declares this type. The special
// members below are defined in this file because unique_ptr needs the complete type to destroy it.
struct SceneData::Json {
    json doc;
};

SceneData::SceneData() : json_(std::make_unique<Json>()) {}
// A moved-from SceneData has a null json_, and Build dereferences that pointer without a check, so
// it must not be built from until it is assigned again.
SceneData::SceneData(SceneData&&) noexcept = default;
SceneData& SceneData::operator=(SceneData&&) noexcept = default;
SceneData::~SceneData() = default;

SceneData SceneData::Read(const std::filesystem::path& contentDir, const std::string& relativePath) {
    std::string problem;
    std::optional<std::string> text = FileContents::Read(contentDir / relativePath, problem);
    if (!text) throw ContentError(relativePath, "", "cannot open the file " + (contentDir / relativePath).string() + ": " + problem);
    return Parse(*text, relativePath);
}

SceneData SceneData::Parse(std::string_view text, const std::string& file) {
    SceneData data;
    data.file_ = file;
    data.json_->doc = JsonText::Parse(text, file);
    return data;
}

namespace {

std::string Describe(const json& v) { return JsonText::Excerpt(v); }

// The value as an int64 when it is an integer that fits one.
std::optional<std::int64_t> Integer(const json& v) {
    // is_number_integer is also true for unsigned values, so these are taken first; otherwise 2^63
    // and above would turn negative instead of being refused.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<std::int64_t>();
    return std::nullopt;
}

// The work of building one file: the objects made so far (removed again on
// error) and the references that wait until every object exists.
struct FileBuild {
    World& world;
    const Project& project;
    TemplateLibrary& templates;
    // Refers to the string inside the SceneData being built, so the build must not outlive that
    // data.
    const std::string& file;
    // Parentless objects in file order. This is the result, the list that Build discards on error
    // and the place where FindPath starts its search.
    std::vector<GameObject*> roots;
    struct PendingRef {
        const FieldType* type;
        void* field;
        json value;
        std::string pointer;
    };
    // Holds raw addresses of fields inside components, records or list elements, queued by Value
    // and written by ResolveRefs. The storage they point to must not move or be freed between the
    // two.
    std::vector<PendingRef> refs;
    struct Check {
        Behaviour* component;
        std::string pointer;
    };
    std::vector<Check> checks;

    // Being noreturn lets functions that end in Fail, such as EnumValue and Template, go without a
    // return after it.
    [[noreturn]] void Fail(const std::string& pointer, const std::string& problem) const {
        throw ContentError(file, pointer, problem);
    }

    // Describe runs only on a mismatch, so a value that fits costs no excerpt. Callers rely on
    // this not returning when ok is false: they index or convert the value right after it.
    void Expect(bool ok, const std::string& pointer, const char* expected, const json& got) const {
        if (!ok) Fail(pointer, std::string("expected ") + expected + ", got " + Describe(got));
    }

    float Number(const json& v, const std::string& pointer) const {
        Expect(v.is_number(), pointer, "a number", v);
        const double d = v.get<double>();
        // Converting a double beyond the range of float is undefined behaviour, so 1e39 is refused
        // here while 3e38 passes.
        Expect(std::isfinite(d) && std::abs(d) <= std::numeric_limits<float>::max(), pointer,
               "a number within the range of a float", v);
        return static_cast<float>(d);
    }

    // An integer within [low, high], for int fields, layers, enums and masks.
    std::int64_t IntegerIn(const json& v, const std::string& pointer, std::int64_t low, std::int64_t high,
                           const char* expected) const {
        const std::optional<std::int64_t> n = Integer(v);
        Expect(n.has_value(), pointer, expected, v);
        if (*n < low || *n > high)
            Fail(pointer, std::string("expected ") + expected + " from " + std::to_string(low) + " to " +
                              std::to_string(high) + ", got " + Describe(v));
        return *n;
    }

    int Int(const json& v, const std::string& pointer) const {
        return static_cast<int>(IntegerIn(v, pointer, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                          "an integer"));
    }

    Vector3 Vector(const json& v, const std::string& pointer, bool allowZ) const {
        // The shape is settled before an element is converted: the loop stops at the first one
        // that is no number, and v[0] and v[1] below exist because the size was checked. Two
        // elements give z = 0, which Placement changes to 1 for a scale.
        bool ok = v.is_array() && (v.size() == 2 || (allowZ && v.size() == 3));
        for (std::size_t i = 0; ok && i < v.size(); ++i) ok = v[i].is_number();
        Expect(ok, pointer, allowZ ? "[x, y] or [x, y, z]" : "[x, y]", v);
        return {Number(v[0], pointer + "/0"), Number(v[1], pointer + "/1"),
                v.size() == 3 ? Number(v[2], pointer + "/2") : 0.0f};
    }

    Color ColorOf(const json& v, const std::string& pointer) const {
        if (v.is_string()) {
            std::string hex = v.get<std::string>();
            // Checked in full first, so that stoi below meets nothing but hex digits. "#ff8000"
            // gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha 1 because the last two
            // digits are absent.
            bool ok = (hex.size() == 7 || hex.size() == 9) && hex[0] == '#' &&
                      hex.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
            Expect(ok, pointer, "a colour \"#rrggbb\" or \"#rrggbbaa\"", v);
            auto channel = [&](std::size_t at) { return std::stoi(hex.substr(at, 2), nullptr, 16) / 255.0f; };
            return {channel(1), channel(3), channel(5), hex.size() == 9 ? channel(7) : 1.0f};
        }
        bool ok = v.is_array() && (v.size() == 3 || v.size() == 4);
        for (std::size_t i = 0; ok && i < v.size(); ++i) ok = v[i].is_number();
        Expect(ok, pointer, "a colour [r, g, b, a] or \"#rrggbb\"", v);
        return {Number(v[0], pointer + "/0"), Number(v[1], pointer + "/1"), Number(v[2], pointer + "/2"),
                v.size() == 4 ? Number(v[3], pointer + "/3") : 1.0f};
    }

    // Writes v into the memory at field, which must really hold the C++ type that type.kind names,
    // since the casts are unchecked. On the way into a list, type changes to that of the element
    // but info stays that of the declared field, so a list of enums still finds its names in
    // info.enumNames.
    void Value(const FieldInfo& info, const FieldType& type, void* field, const json& v, const std::string& pointer) {
        switch (type.kind) {
            case FieldKind::Bool:
                Expect(v.is_boolean(), pointer, "true or false", v);
                *static_cast<bool*>(field) = v.get<bool>();
                return;
            case FieldKind::Int:
                *static_cast<int*>(field) = Int(v, pointer);
                return;
            case FieldKind::Float:
                *static_cast<float*>(field) = Number(v, pointer);
                return;
            case FieldKind::Mask:
                *static_cast<std::uint32_t*>(field) = Mask(v, pointer);
                return;
            case FieldKind::Double:
                Expect(v.is_number(), pointer, "a number", v);
                *static_cast<double*>(field) = v.get<double>();
                return;
            case FieldKind::String:
                Expect(v.is_string(), pointer, "a text", v);
                *static_cast<std::string*>(field) = v.get<std::string>();
                return;
            case FieldKind::Vector2:
                *static_cast<Vector2*>(field) = Vector(v, pointer, false);
                return;
            case FieldKind::Vector3:
                *static_cast<Vector3*>(field) = Vector(v, pointer, true);
                return;
            case FieldKind::Color:
                *static_cast<Color*>(field) = ColorOf(v, pointer);
                return;
            case FieldKind::Enum:
                type.enumSet(field, EnumValue(info, v, pointer));
                return;
            case FieldKind::Ref:
                // The size check refuses further keys next to "template". Whether its value is a
                // string is checked in ResolveRefs, together with the lookup.
                Expect(v.is_null() || v.is_string() || (v.is_object() && v.size() == 1 && v.contains("template")),
                       pointer, "null, an object path or {\"template\": name}", v);
                // The target may come later in the file, so only the request is stored, with its
                // own copy of the value.
                refs.push_back(PendingRef{&type, field, v, pointer});
                return;
            case FieldKind::List:
                Expect(v.is_array(), pointer, "an array", v);
                // A list in the data replaces the list: no element keeps what a template copy had.
                type.listResize(field, 0);
                // The final size is set before the first element is read, so growth cannot move
                // elements whose addresses nested references have already queued.
                type.listResize(field, v.size());
                for (std::size_t i = 0; i < v.size(); ++i)
                    Value(info, *type.element, type.listAt(field, i), v[i], pointer + "/" + std::to_string(i));
                return;
            case FieldKind::Record:
                Expect(v.is_object(), pointer, "an object", v);
                Fields(*type.recordFields, field, v, pointer, {});
                return;
            case FieldKind::Text:
                Expect(v.is_string(), pointer, "a name", v);
                // fromText reports failure just as false, so the name is tested again to tell one
                // that leads outside from one that merely failed to load.
                if (!type.fromText(field, v.get<std::string>())) {
                    const bool inside = ContentName::StaysInside(v.get<std::string>());
                    Fail(pointer, "cannot load " + Describe(v) + (inside ? "" : ": " + std::string(ContentName::kOutside)));
                }
                return;
        }
    }

    std::uint32_t Mask(const json& v, const std::string& pointer) const {
        if (v.is_number()) {
            return static_cast<std::uint32_t>(
                IntegerIn(v, pointer, 0, std::numeric_limits<std::uint32_t>::max(), "a list of layer names or a mask"));
        }
        Expect(v.is_array(), pointer, "a list of layer names", v);
        std::uint32_t mask = 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            std::optional<int> layer = v[i].is_string() ? project.LayerOf(v[i].get<std::string>()) : std::nullopt;
            if (!layer) Fail(pointer + "/" + std::to_string(i), "unknown layer " + Describe(v[i]) + " (not in project.json)");
            // The layer number is the bit position: with the project layers ["Default", "Player"],
            // the list ["Player"] gives 1u << 1 = 2 and both names together give 3. An empty list
            // gives 0. The shift needs a number below 32.
            mask |= 1u << *layer;
        }
        return mask;
    }

    int EnumValue(const FieldInfo& info, const json& v, const std::string& pointer) const {
        if (v.is_number_integer()) {
            int value = Int(v, pointer);
            // With three names, 0 to 2 are accepted and 3 is refused. A field without listed names
            // takes any int.
            if (!info.enumNames.empty() && (value < 0 || value >= static_cast<int>(info.enumNames.size())))
                Fail(pointer, "no such value " + std::to_string(value));
            return value;
        }
        if (v.is_string()) {
            for (std::size_t i = 0; i < info.enumNames.size(); ++i) {
                if (info.enumNames[i] == v.get<std::string>()) return static_cast<int>(i);
            }
        }
        std::string names;
        for (const auto& n : info.enumNames) names += (names.empty() ? "" : ", ") + n;
        Fail(pointer, "expected an integer" + (names.empty() ? std::string() : " or one of " + names) + ", got " + Describe(v));
    }

    void Fields(const std::vector<FieldInfo>& fields, void* owner, const json& values, const std::string& pointer,
                std::initializer_list<const char*> reserved) {
        // The JSON library keeps object keys sorted, so fields are set in the order of their
        // names, not in that of the file. Of a key written twice, just the last value is left.
        for (const auto& item : values.items()) {
            // Named copies: clang 14 cannot capture structured bindings in the lambdas below.
            const std::string& key = item.key();
            const json& v = item.value();
            if (std::find_if(reserved.begin(), reserved.end(), [&](const char* r) { return key == r; }) != reserved.end())
                continue;
            auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == key; });
            if (it == fields.end()) Fail(pointer + "/" + key, "unknown field");
            Value(*it, *it->type, it->address(owner), v, pointer + "/" + key);
        }
    }

    void Component(GameObject& object, const json& c, const std::string& pointer) {
        // contains comes before the indexing because operator[] on a const json must not be given
        // a missing key.
        Expect(c.is_object() && c.contains("type") && c["type"].is_string(), pointer, "a component {\"type\": name, ...}", c);
        std::string typeName = c["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
        if (!type) Fail(pointer + "/type", "unknown component type \"" + typeName + "\"");
        Behaviour* made = object.AddComponent(*type);
        if (!made) Fail(pointer + "/type", "the component type \"" + typeName + "\" cannot be made");
        Fields(type->fields, made, c, pointer, {"type", "enabled"});
        // This follows Fields, so the component already holds its plain loaded values when
        // SetEnabled runs, though queued references are still waiting.
        if (c.contains("enabled")) {
            Expect(c["enabled"].is_boolean(), pointer + "/enabled", "true or false", c["enabled"]);
            made->SetEnabled(c["enabled"].get<bool>());
        }
        checks.push_back(Check{made, pointer});
    }

    // Shared by new objects and template copies. Absent keys change nothing, so a copy keeps its
    // own values for them.
    void Placement(GameObject& o, const json& entry, const std::string& pointer) {
        Transform& t = o.transform();
        if (entry.contains("position")) t.SetLocalPosition(Vector(entry["position"], pointer + "/position", true));
        if (entry.contains("rotation")) t.SetLocalRotation(Number(entry["rotation"], pointer + "/rotation"));
        if (entry.contains("scale")) {
            const json& s = entry["scale"];
            if (s.is_number()) {
                const float k = Number(s, pointer + "/scale");
                t.SetLocalScale({k, k, 1});
            } else {
                t.SetLocalScale(Vector(s, pointer + "/scale", true));
            }
            // Vector fills a missing z with 0, which would flatten the object, so [2, 3] is
            // changed here from (2, 3, 0) to (2, 3, 1). Three elements keep their z.
            if (!s.is_array() || s.size() == 2) t.SetLocalScale({t.localScale().x, t.localScale().y, 1});
        }
        if (entry.contains("name")) {
            Expect(entry["name"].is_string(), pointer + "/name", "a text", entry["name"]);
            o.name = entry["name"].get<std::string>();
        }
        if (entry.contains("tag")) {
            const json& tag = entry["tag"];
            Expect(tag.is_string(), pointer + "/tag", "a tag name", tag);
            if (!project.HasTag(tag.get<std::string>())) Fail(pointer + "/tag", "unknown tag " + Describe(tag) + " (not in project.json)");
            o.tag = tag.get<std::string>();
        }
        if (entry.contains("layer")) {
            const json& layer = entry["layer"];
            std::optional<int> number;
            if (layer.is_string()) number = project.LayerOf(layer.get<std::string>());
            // Integer yields nothing for a string, so a layer found by name above stays as it is.
            // As a number, 0 to 31 are accepted.
            if (std::optional<std::int64_t> n = Integer(layer); n && *n >= 0 && *n < 32) number = static_cast<int>(*n);
            if (!number) Fail(pointer + "/layer", "unknown layer " + Describe(layer) + " (not in project.json)");
            o.layer = *number;
        }
        if (entry.contains("active")) {
            Expect(entry["active"].is_boolean(), pointer + "/active", "true or false", entry["active"]);
            o.SetActive(entry["active"].get<bool>());
        }
    }

    GameObject* Object(const json& entry, const std::string& pointer, GameObject* parent) {
        Expect(entry.is_object(), pointer, "an object", entry);
        static const char* kKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                      "components", "children", "template", "override"};
        // Keys are checked before the object is created, so a misspelt one leaves nothing to
        // remove for this entry.
        for (const auto& [key, v] : entry.items()) {
            if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) Fail(pointer + "/" + key, "unknown key");
        }
        GameObject* o = entry.contains("template") ? FromTemplate(entry, pointer, parent)
                                                   : world.CreateStagedObject("GameObject", parent);
        if (!parent) roots.push_back(o);
        Placement(*o, entry, pointer);
        if (entry.contains("components")) {
            if (entry.contains("template")) Fail(pointer + "/components", "a template copy changes fields with \"override\"");
            const json& list = entry["components"];
            Expect(list.is_array(), pointer + "/components", "an array of components", list);
            for (std::size_t i = 0; i < list.size(); ++i) Component(*o, list[i], pointer + "/components/" + std::to_string(i));
        }
        if (entry.contains("children")) {
            const json& list = entry["children"];
            Expect(list.is_array(), pointer + "/children", "an array of objects", list);
            // The nesting limit of JsonText also bounds this recursion: an object on level n sits
            // 2n + 1 brackets deep, for its own brace, the arrays and parents around it and the
            // document, so level 49 at depth 99 is the deepest that parses.
            for (std::size_t i = 0; i < list.size(); ++i) Object(list[i], pointer + "/children/" + std::to_string(i), o);
        }
        return o;
    }

    GameObject* FromTemplate(const json& entry, const std::string& pointer, GameObject* parent) {
        const json& name = entry["template"];
        Expect(name.is_string(), pointer + "/template", "a template name", name);
        GameObject* o = world.CloneStaged(Template(name.get<std::string>(), pointer + "/template"), parent);
        if (!parent) roots.push_back(o);  // so that an error below removes it too
        if (entry.contains("override")) {
            const json& list = entry["override"];
            Expect(list.is_array(), pointer + "/override", "an array of {\"type\": name, field: value}", list);
            for (std::size_t i = 0; i < list.size(); ++i) Override(*o, list[i], pointer + "/override/" + std::to_string(i));
        }
        // Object adds the returned pointer itself. Without this step the root would be listed
        // twice, and on an error discarded twice.
        if (!parent) roots.pop_back();
        return o;
    }

    void Override(GameObject& o, const json& c, const std::string& pointer) {
        Expect(c.is_object() && c.contains("type") && c["type"].is_string(), pointer, "{\"type\": name, field: value}", c);
        std::string typeName = c["type"].get<std::string>();
        // The first component of the type takes the values; of two with the same type, the second
        // is not reached from here.
        for (const auto& component : o.components()) {
            if (component->type().name != typeName) continue;
            Fields(component->type().fields, component.get(), c, pointer, {"type"});
            checks.push_back(Check{component.get(), pointer});
            return;
        }
        Fail(pointer + "/type", "the template has no component \"" + typeName + "\"");
    }

    // The template, or a ContentError naming this file and the place of the reference
    // (with the template's own error: a missing file, a broken one, a cycle).
    GameObject& Template(const std::string& name, const std::string& pointer) const {
        try {
            return templates.Get(name);
        } catch (const ContentError& e) {
            Fail(pointer, "template \"" + name + "\": " + e.what());
        }
    }

    GameObject* FindPath(const std::string& path) const {
        // "Player/Gun/Muzzle" splits into the root name "Player" and the rest "Gun/Muzzle" for
        // Transform::Find. Without a slash, substr(0, npos) is the whole path and the root itself
        // is meant.
        std::size_t slash = path.find('/');
        std::string first = path.substr(0, slash);
        // Roots may share a name: when the rest of the path is not found below one, the search
        // goes on to the next, and the first match in file order wins.
        for (GameObject* root : roots) {
            if (root->name != first) continue;
            if (slash == std::string::npos) return root;
            if (Transform* t = root->transform().Find(std::string_view(path).substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    }

    // Must run after the last Object call, when roots is complete and the names from the file are
    // set; before that, valid paths could fail.
    void ResolveRefs() {
        for (const PendingRef& r : refs) {
            GameObject* target = nullptr;
            // null clears the field, also where a template copy had it set.
            if (r.value.is_null()) {
                r.type->refAssign(r.field, nullptr, nullptr);
                continue;
            }
            if (r.value.is_string()) {
                target = FindPath(r.value.get<std::string>());
                if (!target) Fail(r.pointer, "no object at the path " + Describe(r.value));
            } else if (r.value.is_object()) {
                const json& name = r.value["template"];
                Expect(name.is_string(), r.pointer + "/template", "a template name", name);
                // The field gets the very object that the library returned, not a copy of it.
                target = &Template(name.get<std::string>(), r.pointer + "/template");
            }
            if (target && !r.type->refAssign(r.field, target, nullptr))
                Fail(r.pointer, Describe(r.value) + " has no component of the type this field needs");
        }
    }

    // Runs after ResolveRefs so that CheckLoaded sees the references filled in. An empty text from
    // it means that there is no problem.
    void RunChecks() const {
        for (const Check& c : checks) {
            std::string problem = c.component->CheckLoaded();
            if (!problem.empty()) Fail(c.pointer, problem);
        }
    }
};

}  // namespace

std::vector<GameObject*> SceneLoader::Build(const SceneData& data) {
    FileBuild build{world_, project_, templates_, data.file(), {}, {}, {}};
    const json& doc = data.json_->doc;
    try {
        build.Expect(doc.is_object() && doc.contains("objects") && doc["objects"].is_array(), "",
                     "an object {\"objects\": [...]}", doc);
        for (const auto& [key, v] : doc.items())
            if (key != "objects") build.Fail("/" + key, "unknown key");
        const json& objects = doc["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i) build.Object(objects[i], "/objects/" + std::to_string(i), nullptr);
        build.ResolveRefs();
        build.RunChecks();
    } catch (...) {
        // Catches more than ContentError, so staged objects are also discarded when, say, memory
        // runs out. The bare throw passes the original exception on unchanged.
        for (GameObject* root : build.roots) world_.DiscardStaged(root);
        throw;
    }
    return build.roots;
}

std::vector<GameObject*> SceneLoader::Build(const std::string& relativePath) {
    return Build(SceneData::Read(project_.contentDir, relativePath));
}

}  // namespace dw
