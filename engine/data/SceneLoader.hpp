#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

class GameObject;
class Project;
class TemplateLibrary;
class World;

// Parsed content of one scene or template file, ready to be built into
// objects. Parsing touches no world, so it may run on a loader thread.
class SceneData {
public:
    // Reads and parses content/<relativePath>; throws ContentError.
    static SceneData Read(const std::filesystem::path& contentDir, const std::string& relativePath);
    // Parses the text of a file; `file` names it in errors. Throws ContentError.
    static SceneData Parse(std::string_view text, const std::string& file);
    SceneData(SceneData&&) noexcept;
    SceneData& operator=(SceneData&&) noexcept;
    ~SceneData();

    const std::string& file() const { return file_; }

private:
    friend class SceneLoader;
    struct Json;
    SceneData();
    std::string file_;
    std::unique_ptr<Json> json_;
};

// Builds the objects of a scene or template file: every object, component
// and field is checked, references by path and template are resolved, and
// on any error nothing is left behind and a ContentError names the file,
// the JSON pointer and what was expected there.
class SceneLoader {
public:
    SceneLoader(World& world, const Project& project, TemplateLibrary& templates)
        : world_(world), project_(project), templates_(templates) {}

    // The file's root objects, staged: the caller awakens them (World::Awaken).
    std::vector<GameObject*> Build(const SceneData& data);
    std::vector<GameObject*> Build(const std::string& relativePath);

private:
    World& world_;
    const Project& project_;
    TemplateLibrary& templates_;
};

}  // namespace dw
