#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Ref.hpp"

namespace dw {

class GameObject;
class Project;
class World;

// The templates of content/templates/, each loaded on first use and kept
// (staged, never awoken) for the rest of the run, so copies are cheap.
// While it lives it is its world's library (World::templates), so that
// names in scene data (TemplateRef) can be built when they are first used.
class TemplateLibrary {
public:
    TemplateLibrary(World& world, const Project& project);
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    // The template of this name; throws ContentError when its file is missing or broken.
    GameObject& Get(std::string_view name);

    // Whether a template file can have this name: not empty, and no path out of the templates folder.
    static bool ValidName(std::string_view name);
    // The file of the template of this name, relative to the content folder.
    static std::string FileOf(std::string_view name);

private:
    World& world_;
    const Project& project_;
    std::map<std::string, Ref<GameObject>, std::less<>> loaded_;
    std::set<std::string, std::less<>> loading_;  // to report templates that contain themselves
};

}  // namespace dw
