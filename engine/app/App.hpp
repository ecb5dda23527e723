#pragma once
#include <chrono>
#include <memory>

#include "engine/app/AppOptions.hpp"
#include "engine/core/PlayEnds.hpp"
#include "engine/input/InputRecording.hpp"

namespace dw {

class InputRecorder;
class InputSystem;
class MotionTrace;
class KeyValueStore;
class PlatformSystem;
class Project;
class SceneManager;
class TemplateLibrary;
class World;

// One run of the game: project settings, the player's store, the world with
// its scene manager, and the frame loop until a stop condition. A headless
// run ends with the RESULT line on standard output.
class App {
public:
    // Throws ContentError when project.json is broken.
    explicit App(AppOptions options);
    ~App();

    // Loads the start scene (ContentError when it is broken or there is none) and runs; the exit code.
    // In the web build it never returns: the browser runs the frames and the program exits at the end.
    int Run();

    // Records this run's inputs to file (saved at the run's end) under
    // this header, whose seed and scene become the run's own.
    void Record(const std::filesystem::path& file, InputRecording::Header header);
    // Plays a recording's inputs back (its seed and scene are the caller's to apply first).
    void Replay(InputRecording recording);
    // The scene the run starts in.
    const std::string& startScene() const { return startScene_; }

    World& world() { return *world_; }
    InputSystem& input();
    KeyValueStore& store() { return *store_; }
    SceneManager& scenes() { return *scenes_; }
    PlatformSystem& platform() { return *platform_; }
    const AppOptions& options() const { return options_; }

private:
    void InstallPlatform(const std::filesystem::path& dataDir);
    // What the run is drawn and heard with, for a player's bug report: drivers, renderer, screen.
    void LogPlatform() const;
    // In a window, puts the store's trouble on screen for the player (StoreNotice).
    void ShowStoreNotice();
    bool ShouldStop() const;
    // One frame of the loop; false, having run none, once the run should stop.
    bool Step();
    // After the last frame: the RESULT line, the outputs; the exit code.
    int Finish();
    void PrintResult(double wallMs) const;
    // Tells the crash report which scene and level the run is in.
    void NoteWhatItIsDoing();
    // Counts a play that ended in this frame; notes when the run's last play did.
    void NotePlayEnd();
    // Writes out what the run was asked to write; false when any of it was lost (each logged).
    bool FinishOutputs() const;

    AppOptions options_;
    std::unique_ptr<Project> project_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<World> world_;
    std::unique_ptr<TemplateLibrary> templates_;
    SceneManager* scenes_ = nullptr;
    PlatformSystem* platform_ = nullptr;
    InputRecorder* recorder_ = nullptr;
    MotionTrace* trace_ = nullptr;
    std::chrono::steady_clock::time_point start_;
    double endedAt_ = -1;
    PlayEnds playsEnded_;
    std::string startScene_;
    std::string doingScene_;
    int doingLevel_ = -1;
};

}  // namespace dw
