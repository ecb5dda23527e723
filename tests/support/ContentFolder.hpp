/*
 * Gives a loader test its own content folder under the system's temporary path, filled with a
 * minimal project.json and deleted with the object. A test adds or replaces files first and then
 * loads the project from disk.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/data/Project.hpp"

namespace dw {

// A throw-away content folder with a project.json, for loader tests.
class ContentFolder {
public:
    ContentFolder() {
        std::random_device seed;
        dir_ = std::filesystem::temp_directory_path() / ("deepwake-content-" + std::to_string(seed()));
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "templates");
        Write("project.json", R"({"layers": ["Default", "Player", "Enemy"], "tags": ["Untagged", "Player"],
                                 "scenes": ["First", "Second"]})");
    }
    ~ContentFolder() { std::filesystem::remove_all(dir_); }
    // A copy would share the folder, and the first destructor to run would delete it under the
    // other.
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    // Replaces the whole file. Parent folders aren't created; scenes and templates already exist.
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(dir_ / relative) << text;
    }
    const std::filesystem::path& dir() const { return dir_; }
    Project LoadProject() const { return Project::Load(dir_); }

private:
    std::filesystem::path dir_;
};

}  // namespace dw
