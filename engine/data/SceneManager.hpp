#pragma once
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/System.hpp"
#include "engine/data/SceneLoader.hpp"

namespace dw {

class Project;
class TemplateLibrary;
class World;

// A scene load running in the background: the file is read and parsed on
// a loader thread (in the web build, which has no threads, at the end of the
// frame that asked), the objects are built on the game thread after a frame.
class AsyncSceneLoad {
public:
    // 0 at the start, 0.9 once the file is read, 1 once the scene is active.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Set false to hold the loaded scene back (at progress 0.9) until set true again.
    bool allowSceneActivation = true;
    // What went wrong, when the scene could not be loaded (the old one stays).
    const std::string& error() const { return error_; }

private:
    friend class SceneManager;
    std::string name_;
    std::future<SceneData> reading_;
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
};

// Loads scenes by name or build index from content/scenes/<name>.json,
// replacing the scene's objects; persistent objects survive.
class SceneManager : public System {
public:
    SceneManager(World& world, const Project& project, TemplateLibrary& templates);
    ~SceneManager() override;
    int order() const override { return 1000; }

    // A background load finishes at the first frame end after it starts, however long the
    // file takes to read: runs with fixed frames (headless, recorded) then take the same frames every time.
    bool waitForBackgroundLoads = false;

    // Replaces the scene now; throws ContentError and keeps the old scene when the file is broken.
    void LoadNow(std::string_view name);
    // Replaces the scene after this frame; a broken file is logged and the old scene kept.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    AsyncSceneLoad& LoadSceneAsync(std::string_view name);

    // Whether a scene of this name can be loaded: a valid name whose file exists.
    bool HasScene(std::string_view name) const;
    const std::string& activeScene() const { return active_; }
    int activeSceneIndex() const;
    // The problem of the last failed load, or empty.
    const std::string& lastError() const { return lastError_; }

    void AfterFrame() override;

private:
    std::string FileOf(std::string_view name) const;
    void Activate(const SceneData& data, const std::string& name);
    void FinishAsync();

    World& world_;
    const Project& project_;
    TemplateLibrary& templates_;
    std::string active_;
    std::string pending_;
    std::unique_ptr<AsyncSceneLoad> async_;
    std::string lastError_;
};

}  // namespace dw
