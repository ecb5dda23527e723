#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.hpp"

namespace dw {

class GameObject;
class World;

// A template named in scene data and built only when first asked for,
// unlike a {"template": name} reference, which the loader builds with the
// file: a long list of them (the campaign's levels) costs only its names
// until one is used. In scene data it is the template's name ("level_3");
// "" names none.
class TemplateRef {
public:
    TemplateRef() = default;
    // A template that is already built (made in code).
    explicit TemplateRef(GameObject& built);

    // Nothing for a name no template file can have (a path out of the folder).
    static std::optional<TemplateRef> FromText(std::string_view name);
    std::string ToText() const { return name_; }

    const std::string& name() const { return name_; }
    // Whether it names or holds a template.
    explicit operator bool() const { return !name_.empty() || built_; }
    // The template, built through the world's template library on first use;
    // throws ContentError naming the template's file and the place in it
    // when the file is missing or broken (or the world loads no content).
    GameObject& Load(World& world) const;

private:
    std::string name_;
    mutable Ref<GameObject> built_;
};

}  // namespace dw
