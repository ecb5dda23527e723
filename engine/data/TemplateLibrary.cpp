/*
 * Builds a template's object on first request and hands out the same one afterwards. Get passes
 * this library to SceneLoader, so a template nested in the file can lead back into Get; loading_
 * holds the names under way, which turns a cycle into a ContentError. The constructor registers
 * the library with the world, and the destructor unregisters it only if it is still the registered
 * one.
 */
#include "engine/data/TemplateLibrary.hpp"

#include "engine/core/World.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/data/Project.hpp"
#include "engine/data/SceneLoader.hpp"

namespace dw {

TemplateLibrary::TemplateLibrary(World& world, const Project& project) : world_(world), project_(project) {
    world_.templates = this;
}

TemplateLibrary::~TemplateLibrary() {
    if (world_.templates == this) world_.templates = nullptr;
}

bool TemplateLibrary::ValidName(std::string_view name) {
    // Template names reach file paths: keep them inside the templates folder.
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name.find("..") == std::string_view::npos;
}

std::string TemplateLibrary::FileOf(std::string_view name) { return "templates/" + std::string(name) + ".json"; }

GameObject& TemplateLibrary::Get(std::string_view name) {
    auto it = loaded_.find(name);
    // An entry whose object is gone is built again and overwritten below.
    if (it != loaded_.end() && it->second) return *it->second;
    std::string file = FileOf(name);
    if (!ValidName(name)) throw ContentError(file, "", "not a valid template name");
    if (loading_.count(name)) throw ContentError(file, "", "the template contains itself");
    loading_.emplace(name);
    std::vector<GameObject*> roots;
    try {
        roots = SceneLoader(world_, project_, *this).Build(file);
    } catch (...) {
        loading_.erase(loading_.find(name));
        throw;
    }
    loading_.erase(loading_.find(name));
    if (roots.size() != 1) {
        // The staged roots must be discarded here, or the rejected file would leave its objects
        // behind.
        for (GameObject* r : roots) world_.DiscardStaged(r);
        throw ContentError(file, "/objects", "a template file holds exactly one root object");
    }
    world_.DontDestroyOnLoad(*roots[0]);
    roots[0]->templateName = std::string(name);
    loaded_.insert_or_assign(std::string(name), Ref<GameObject>(roots[0]));
    return *roots[0];
}

}  // namespace dw
