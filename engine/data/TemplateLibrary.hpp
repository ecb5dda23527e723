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
class TemplateLibrary {
public:
    TemplateLibrary(World& world, const Project& project) : world_(world), project_(project) {}

    // The template of this name; throws ContentError when its file is missing or broken.
    GameObject& Get(std::string_view name);

private:
    World& world_;
    const Project& project_;
    std::map<std::string, Ref<GameObject>, std::less<>> loaded_;
    std::set<std::string, std::less<>> loading_;  // to report templates that contain themselves
};

}  // namespace dw
