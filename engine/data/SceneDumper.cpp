/*
 * Walks a GameObject tree and writes each object's placement, components and children as JSON.
 * ObjectEntry recurses over the children and hands the address of each reflected component field
 * to Value, which switches on the field's kind and recurses for lists and records. References are
 * not followed: they become null, a template name or a path of names, so objects that refer to
 * each other cannot make the walk endless. Both Dump overloads wrap the entries in the same kind
 * of document.
 */
#include "engine/data/SceneDumper.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/World.hpp"

namespace dw {
namespace {

using nlohmann::json;

// Climbs from the object to its root, putting each parent's name in front: Button under Panel
// under Menu gives "Menu/Panel/Button", the form that FindPath in the loader splits again.
std::string PathOf(const GameObject& object) {
    std::string path = object.name;
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

json Vector(Vector3 v, bool withZ) { return withZ ? json::array({v.x, v.y, v.z}) : json::array({v.x, v.y}); }

json Value(const FieldInfo& info, const FieldType& type, void* field) {
    switch (type.kind) {
        case FieldKind::Bool:
            return *static_cast<bool*>(field);
        case FieldKind::Int:
            return *static_cast<int*>(field);
        case FieldKind::Float:
            return *static_cast<float*>(field);
        case FieldKind::Mask:
            return *static_cast<std::uint32_t*>(field);
        case FieldKind::Double:
            return *static_cast<double*>(field);
        case FieldKind::String:
            return *static_cast<std::string*>(field);
        case FieldKind::Vector2:
            return Vector(*static_cast<Vector2*>(field), false);
        case FieldKind::Vector3:
            return Vector(*static_cast<Vector3*>(field), true);
        case FieldKind::Color: {
            const Color& c = *static_cast<Color*>(field);
            return json::array({c.r, c.g, c.b, c.a});
        }
        case FieldKind::Enum: {
            int v = type.enumGet(field);
            // A value outside the name table is written as a plain number instead of indexing past
            // its end.
            if (v >= 0 && v < static_cast<int>(info.enumNames.size())) return info.enumNames[static_cast<std::size_t>(v)];
            return v;
        }
        case FieldKind::Ref: {
            GameObject* target = type.refObject(field);
            if (!target) return nullptr;
            // Tested before the path: an object with a template name is written by that name,
            // never by its place.
            if (!target->templateName.empty()) return json{{"template", target->templateName}};
            return PathOf(*target);
        }
        case FieldKind::List: {
            json list = json::array();
            for (std::size_t i = 0; i < type.listSize(field); ++i)
                list.push_back(Value(info, *type.element, type.listAt(field, i)));
            return list;
        }
        case FieldKind::Record: {
            json record = json::object();
            // A nested field's address is computed from the record's own address, not the
            // component's.
            for (const FieldInfo& f : *type.recordFields) record[f.name] = Value(f, *f.type, f.address(field));
            return record;
        }
        case FieldKind::Text:
            return type.toText(field);
    }
    return nullptr;
}

json ObjectEntry(const GameObject& o) {
    const Transform& t = o.transform();
    // Scale is written with its z, because the loader sets z to 1 for a two-number scale.
    json entry = {{"name", o.name}, {"tag", o.tag}, {"layer", o.layer}, {"active", o.activeSelf()},
                  {"position", Vector(t.localPosition(), true)}, {"rotation", t.localRotation()},
                  {"scale", Vector(t.localScale(), true)}};
    json components = json::array();
    for (const auto& c : o.components()) {
        json component = {{"type", c->type().name}, {"enabled", c->enabled()}};
        for (const FieldInfo& f : c->type().fields) component[f.name] = Value(f, *f.type, f.address(c.get()));
        components.push_back(component);
    }
    entry["components"] = components;
    json children = json::array();
    for (const Transform* child : t.children()) children.push_back(ObjectEntry(child->gameObject()));
    entry["children"] = children;
    return entry;
}

}  // namespace

std::string SceneDumper::Dump(const GameObject& root) const {
    return json{{"objects", json::array({ObjectEntry(root)})}}.dump(2);
}

std::string SceneDumper::Dump(const std::vector<GameObject*>& roots) const {
    json objects = json::array();
    for (const GameObject* root : roots) objects.push_back(ObjectEntry(*root));
    return json{{"objects", objects}}.dump(2);
}

}  // namespace dw
