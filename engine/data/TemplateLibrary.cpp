#include "engine/data/TemplateLibrary.hpp"

#include "engine/core/World.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/data/Project.hpp"
#include "engine/data/SceneLoader.hpp"

namespace dw {

GameObject& TemplateLibrary::Get(std::string_view name) {
    auto it = loaded_.find(name);
    if (it != loaded_.end() && it->second) return *it->second;
    std::string file = "templates/" + std::string(name) + ".json";
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos || name.find("..") != std::string_view::npos)
        throw ContentError(file, "", "not a valid template name");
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
        for (GameObject* r : roots) world_.DiscardStaged(r);
        throw ContentError(file, "/objects", "a template file holds exactly one root object");
    }
    world_.DontDestroyOnLoad(*roots[0]);
    roots[0]->templateName = std::string(name);
    loaded_.insert_or_assign(std::string(name), Ref<GameObject>(roots[0]));
    return *roots[0];
}

}  // namespace dw
