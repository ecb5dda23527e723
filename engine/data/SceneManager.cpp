/*
 * Switches the world from one scene to another. LoadNow reads, builds and activates at once,
 * LoadScene just stores a name, and LoadSceneAsync starts a read whose result waits in async_.
 * Both postponed kinds are finished in AfterFrame, the asynchronous one first, so a queued name
 * that is ready in the same frame replaces it. These routes meet in Activate.
 */
#include "engine/data/SceneManager.hpp"

#include <chrono>
#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/data/Project.hpp"
#include "engine/data/SceneLoader.hpp"

namespace dw {
namespace {

#ifdef __EMSCRIPTEN__
// A page served without cross-origin isolation cannot start a thread: the file is read at a frame's end instead.
constexpr std::launch kReading = std::launch::deferred;
#else
constexpr std::launch kReading = std::launch::async;
#endif

}  // namespace

SceneManager::SceneManager(World& world, const Project& project, TemplateLibrary& templates)
    : world_(world), project_(project), templates_(templates) {}

SceneManager::~SceneManager() {
    if (async_ && async_->reading_.valid()) async_->reading_.wait();
}

std::string SceneManager::FileOf(std::string_view name) const {
    std::string file = "scenes/" + std::string(name) + ".json";
    // Scene names reach file paths: keep them inside the scenes folder.
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos || name.find("..") != std::string_view::npos)
        throw ContentError(file, "", "not a valid scene name");
    return file;
}

bool SceneManager::HasScene(std::string_view name) const {
    try {
        std::error_code ignored;
        // The error_code overload returns false on a file system error instead of throwing, so
        // that counts as a missing scene, as does an invalid name.
        return std::filesystem::is_regular_file(project_.contentDir / FileOf(name), ignored);
    } catch (const ContentError&) {
        return false;
    }
}

void SceneManager::Activate(const SceneData& data, const std::string& name) {
    // Built before ClearScene, so a broken file throws while the old scene is still whole.
    std::vector<GameObject*> roots = SceneLoader(world_, project_, templates_).Build(data);
    world_.ClearScene();
    active_ = name;
    lastError_.clear();
    world_.Awaken(roots);
    Log::Info("scene \"" + name + "\" is running");
}

void SceneManager::LoadNow(std::string_view name) {
    std::string file = FileOf(name);
    Activate(SceneData::Read(project_.contentDir, file), std::string(name));
}

// A later call in the same frame overwrites the name, and it is not checked until AfterFrame.
void SceneManager::LoadScene(std::string_view name) { pending_ = std::string(name); }

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(project_.scenes.size())) {
        lastError_ = "no scene at build index " + std::to_string(buildIndex);
        Log::Error(lastError_);
        return;
    }
    LoadScene(project_.scenes[static_cast<std::size_t>(buildIndex)]);
}

AsyncSceneLoad& SceneManager::LoadSceneAsync(std::string_view name) {
    // An unfinished earlier read is waited for, and its result is then given up along with the
    // replaced AsyncSceneLoad.
    if (async_ && async_->reading_.valid()) async_->reading_.wait();
    async_ = std::make_unique<AsyncSceneLoad>();
    async_->name_ = std::string(name);
    try {
        std::string file = FileOf(name);
        async_->reading_ = std::async(kReading,
                                      [dir = project_.contentDir, file] { return SceneData::Read(dir, file); });
    } catch (const ContentError& e) {
        async_->error_ = e.what();
        async_->done_ = true;
        Log::Error(std::string("scene not loaded: ") + e.what());
    }
    return *async_;
}

int SceneManager::activeSceneIndex() const { return project_.SceneIndex(active_); }

void SceneManager::FinishAsync() {
    AsyncSceneLoad& load = *async_;
    if (load.done_ || !load.reading_.valid()) return;
    // Polling never makes a deferred future ready; wait() runs the read here, on the calling
    // thread.
    if (waitForBackgroundLoads || kReading == std::launch::deferred) load.reading_.wait();
    if (load.reading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // 0.9 means read but not active. While allowSceneActivation is off, later frames come back to
    // this point.
    load.progress_ = 0.9f;
    if (!load.allowSceneActivation) return;
    try {
        // get() rethrows a ContentError from the read, so failures in reading and in building
        // share the handler below.
        SceneData data = load.reading_.get();
        Activate(data, load.name_);
        load.progress_ = 1;
    } catch (const ContentError& e) {
        load.error_ = e.what();
        lastError_ = e.what();
        Log::Error(std::string("scene not loaded, keeping the current one: ") + e.what());
    }
    load.done_ = true;
}

void SceneManager::AfterFrame() {
    if (async_) FinishAsync();
    if (pending_.empty()) return;
    // The name is taken out before loading, so a LoadScene call made while the new scene awakens
    // stays queued for the next frame. A moved-from string has no guaranteed content, hence the
    // clear().
    std::string name = std::move(pending_);
    pending_.clear();
    try {
        LoadNow(name);
    } catch (const ContentError& e) {
        lastError_ = e.what();
        Log::Error(std::string("scene not loaded, keeping the current one: ") + e.what());
    }
}

}  // namespace dw
