/*
 * Turns a template name into its object on the first Load and remembers it, so later calls skip
 * the library while that object exists. FromText accepts an empty name, with which Load throws,
 * but refuses names that ValidName rejects.
 */
#include "engine/data/TemplateRef.hpp"

#include "engine/core/World.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/data/TemplateLibrary.hpp"

namespace dw {

TemplateRef::TemplateRef(GameObject& built) : name_(built.templateName), built_(&built) {}

std::optional<TemplateRef> TemplateRef::FromText(std::string_view name) {
    if (!name.empty() && !TemplateLibrary::ValidName(name)) return std::nullopt;
    TemplateRef ref;
    ref.name_ = std::string(name);
    return ref;
}

GameObject& TemplateRef::Load(World& world) const {
    if (GameObject* built = built_.get()) return *built;
    if (name_.empty()) throw ContentError("templates", "", "no template named");
    if (!world.templates)
        throw ContentError(TemplateLibrary::FileOf(name_), "", "this world loads no content to build it from");
    GameObject& built = world.templates->Get(name_);
    built_ = &built;
    return built;
}

}  // namespace dw
