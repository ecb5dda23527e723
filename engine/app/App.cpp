/*
 * Builds a run from its options, drives the world frame by frame and turns the outcome into an
 * exit code. The constructor settles the options first, then opens log, store, world and platform
 * systems in that order. Run loads the start scene and repeats Step, which asks ShouldStop,
 * advances the world and lets NotePlayEnd read the report the frame left; the next ShouldStop acts
 * on that through endedAt_. Record and Replay must come before Run to cover it from the first
 * frame. Finish prints the result before the outputs are written out.
 */
#include "engine/app/App.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#if defined(__unix__)
#include <sys/utsname.h>
#endif

#include "engine/app/BrowserLoop.hpp"
#include "engine/app/Platform.hpp"
#include "engine/app/PlatformSystem.hpp"
#include "engine/app/StoreNotice.hpp"
#include "engine/core/CrashReport.hpp"
#include "engine/core/ExitCode.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/data/Project.hpp"
#include "engine/data/SceneManager.hpp"
#include "engine/data/TemplateLibrary.hpp"
#include "engine/input/InputRecorder.hpp"
#include "engine/input/InputReplayer.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/AssetFolder.hpp"
#include "engine/render/MotionTrace.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/store/DataFolder.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace dw {
namespace {

constexpr double kGameSecondsAfterEnd = 5;      // lets the end panels finish (the victory reveal takes about 4 s)
constexpr double kMaxGameSeconds = 30 * 60;     // seconds of frames: a headless run never goes on longer than this
// The newest crash report the player has been told of, so each is told once.
constexpr std::string_view kCrashReportTold = "CrashReportTold";

// "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64 x86_64": the distribution and the kernel.
std::string OperatingSystem() {
    // SDL's plain platform name stands when /etc/os-release can't be opened or has no PRETTY_NAME
    // line.
    std::string name = SDL_GetPlatform();
    std::ifstream release("/etc/os-release");
    for (std::string line; std::getline(release, line);) {
        if (!line.starts_with("PRETTY_NAME=")) continue;
        // Twelve is the length of PRETTY_NAME= itself: PRETTY_NAME="Debian GNU/Linux 12
        // (bookworm)" leaves the quoted name, and the erase takes the quotes off.
        name = line.substr(12);
        std::erase(name, '"');
    }
#if defined(__unix__)
    utsname system{};
    if (uname(&system) == 0) name += std::string(", ") + system.sysname + " " + system.release + " " + system.machine;
#endif
    return name;
}

std::string SizeText(Vector2 size) {
    return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
}

}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {
#ifdef SIGXFSZ
    // Past a file-size limit a write must fail (the store then plays on in memory and says so), not kill the game.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // Settled first, so the code further on can test fixedFrames alone.
    options_.fixedFrames = options_.fixedFrames || options_.headless;
    // SDL reads these variables when it picks its drivers, so they must be set before it starts.
    if (options_.headless) {
        // Overwrite nothing the caller chose; otherwise no window and no sound device.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) Log::Warning(std::string("SDL did not start: ") + SDL_GetError());
    project_ = std::make_unique<Project>(Project::Load(options_.contentDir));
    startScene_ = options_.scene;
    // With no scene asked for and an empty list the name stays empty, and Run refuses to start.
    if (startScene_.empty() && !project_->scenes.empty()) startScene_ = project_->scenes.front();
    // Written back to the options because ShowStoreNotice later looks for crash reports in the
    // same folder.
    if (options_.dataDir.empty()) options_.dataDir = DataFolder::Default();
    const std::filesystem::path dataDir = options_.dataDir;
    std::error_code ignored;
    // A folder that can't be made doesn't stop the run; the store is asked below whether it can
    // save, and its problem is logged.
    std::filesystem::create_directories(dataDir, ignored);
    Log::ToFile((dataDir / "deepwake.log").string());
    CrashReport::Install(dataDir);
    Log::Info(std::string("deepwake ") + DEEPWAKE_VERSION + " (" + DEEPWAKE_BUILD_TYPE + " build) on " + OperatingSystem());
    store_ = std::make_unique<KeyValueStore>(dataDir);
    KeyValueStore::SetMain(store_.get());
    if (!store_->IsPersistent()) Log::Error("progress will not be saved this session: " + store_->Problem());
    world_ = std::make_unique<World>();
    // Seeded before a system or scene is added that could draw from it; a number drawn earlier
    // would not follow the seed, and the run would not repeat.
    world_->random.Seed(options_.seed);
    // The world gets a plain pointer: project_ keeps ownership and must outlive the world, which
    // the destructor drops first.
    world_->project = project_.get();
    templates_ = std::make_unique<TemplateLibrary>(*world_, *project_);
    scenes_ = &world_->AddSystem<SceneManager>(*world_, *project_, *templates_);
    // With fixed frames the same run must come out each time, so a load may not finish on
    // whichever frame the disk happens to allow.
    scenes_->waitForBackgroundLoads = options_.fixedFrames;
    AssetFolder::SetRoot(options_.contentDir);
    PhysicsWorld::Install(*world_, *project_);
    // Sets platform_, which LogPlatform reads right after.
    InstallPlatform(dataDir);
    LogPlatform();
    if (!options_.trace.empty()) trace_ = &world_->AddSystem<MotionTrace>(*world_, options_.trace);
}

void App::InstallPlatform(const std::filesystem::path& dataDir) {
    PlatformOptions platform;
    platform.headless = options_.headless;
    platform.fullscreen = options_.fullscreen;
    platform.renderer = options_.renderer;
    platform.rasterCache = options_.rasterCache;
    platform.icon = options_.contentDir / "art" / "icon.svg";
    // The player's own key bindings (rebinding saves there) and pad mappings, when they have made any.
    platform.inputSettings = dataDir / "input.json";
    platform.controllerMappings = dataDir / "gamecontrollerdb.txt";
    platform_ = &Platform::Install(*world_, platform);
    platform_->screenshotFolder = dataDir;
    // A recorded run counts every frame alike, so it never stands still in the background.
    if (options_.fixedFrames) platform_->pauseOnFocusLoss = false;
    if (!options_.screenshot.empty()) {
        // With 600 frames the shot is set for frame 599, as ShouldStop lets none begin at 600;
        // without a frame limit it is set for frame 0.
        std::int64_t last = options_.frames ? *options_.frames - 1 : 0;
        platform_->ScreenshotAtFrame(options_.screenshot, last);
    }
}

void App::LogPlatform() const {
    const char* audio = SDL_GetCurrentAudioDriver();
    std::string drivers = std::string("video driver ") + (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none") +
                          ", audio driver " + (audio ? audio : "none");
    Display* display = platform_->display();
    if (!display) {
        Log::Info(drivers);
        return;
    }
    Log::Info(drivers + ", renderer " + display->rendererName() + ": " + display->rendererReason());
    SDL_DisplayMode mode{};
    std::string screen = "unknown";
    // SDL gives a negative index when it can't tell the window's display; the first display is
    // asked then. If that fails too, the size stays "unknown".
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(display->window())), &mode) == 0)
        screen = std::to_string(mode.w) + "x" + std::to_string(mode.h) + " at " + std::to_string(display->refreshRate()) + " Hz";
    Log::Info("display " + screen + ", window " + SizeText(display->windowSize()) + " (drawn at " +
              SizeText(display->outputSize()) + " pixels)");
}

void App::ShowStoreNotice() {
    // The name told last comes from the store and goes back there below, before the headless
    // return, so a headless run's log line counts as telling too.
    const std::filesystem::path crash = CrashReport::Newest(options_.dataDir, store_->GetString(kCrashReportTold));
    if (!crash.empty()) {
        Log::Warning("an earlier run stopped unexpectedly; its report is " + crash.string());
        store_->SetString(kCrashReportTold, crash.filename().string());
    }
    if (options_.headless) return;  // the log lines are all a headless run needs
    std::string text = StoreNotice::TextFor(*store_);
    // The store's own trouble goes first; the crash is then told in the log only.
    if (text.empty() && !crash.empty()) text = "The game stopped unexpectedly last time; a report is in " + crash.string();
    RenderSystem* render = world_->GetSystem<RenderSystem>();
    if (text.empty() || !render) return;
    // The world owns the notice; the renderer is handed a plain pointer to it.
    render->AddOverlay(&world_->AddSystem<StoreNotice>(*world_, std::move(text)));
}

App::~App() {
    // The library unhooks itself from the world as it goes, so it goes first.
    templates_.reset();
    world_.reset();
    // Only the shared pointer is cleared here, once no system of the world is left to use it. The
    // store itself is a member and goes after this body.
    KeyValueStore::SetMain(nullptr);
    SDL_Quit();
}

bool App::ShouldStop() const {
    const World& w = *world_;
    if (w.quitRequested()) return true;
    // A frame limit decides alone, and a limit in seconds comes next: with either set, the count
    // of ended plays is not looked at.
    if (options_.frames) return w.time.frameCount() >= *options_.frames;
    // Summed frame times can land a hair under the limit, as ten steps of 0.1 give
    // 0.9999999999999999; without the margin one more frame would run.
    if (options_.seconds) return w.time.unscaledTime() + 1e-9 >= *options_.seconds;
    if (endedAt_ >= 0 && w.time.time() >= endedAt_ + kGameSecondsAfterEnd) return true;
    // Real frame time, not game time: a play frozen by a prompt that nobody
    // answers must still end.
    return w.time.unscaledTime() >= kMaxGameSeconds;
}

// Dereferenced unchecked: the constructor has added the InputSystem through InstallPlatform.
InputSystem& App::input() { return *world_->GetSystem<InputSystem>(); }

void App::Record(const std::filesystem::path& file, InputRecording::Header header) {
    header.seed = options_.seed;
    header.scene = startScene_;
    // The world owns the recorder; this pointer is kept so that FinishOutputs can save it.
    recorder_ = &world_->AddSystem<InputRecorder>(*world_, file, std::move(header));
}

void App::Replay(InputRecording recording) { world_->AddSystem<InputReplayer>(*world_, input(), std::move(recording)); }

int App::Run() {
    if (startScene_.empty()) throw ContentError("project.json", "/scenes", "no scene to start in (the list is empty)");
    // Told in the player's language, which the game chooses once the store is open.
    ShowStoreNotice();
    scenes_->LoadNow(startScene_);
    // Taken after the scene has loaded, so wall_ms leaves the loading out.
    start_ = std::chrono::steady_clock::now();
#ifdef __EMSCRIPTEN__
    // The callbacks hold only this, no locals, because Run's stack is given up; the App itself has
    // to live until the program exits.
    BrowserLoop::Run([this] { return Step(); }, [this] { return Finish(); }, options_.headless);
#else
    while (Step()) {
    }
    return Finish();
#endif
}

bool App::Step() {
    // Asked before the frame, so a limit of 0 frames runs none.
    if (ShouldStop()) return false;
    float real = options_.headless ? options_.frameSeconds : platform_->WaitForNextFrame();
    // Fixed frames make a run repeatable; a window still paces them in real time.
    world_->Frame(options_.fixedFrames ? options_.frameSeconds : real);
    NotePlayEnd();
    NoteWhatItIsDoing();
    return true;
}

int App::Finish() {
    double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    PrintResult(wallMs);
    // Runs before the exit code is looked at, so a failed run still saves its recording and trace.
    // The world's own code then wins over kOutputLost.
    const bool written = FinishOutputs();
    if (world_->exitCode() != ExitCode::kOk) return world_->exitCode();
    return written ? ExitCode::kOk : ExitCode::kOutputLost;
}

bool App::FinishOutputs() const {
    bool written = !recorder_ || recorder_->Save();
    // Finish stands before the && so that the trace is completed even when the recording was
    // already lost.
    if (trace_) written = trace_->Finish() && written;
    if (const RenderSystem* render = world_->GetSystem<RenderSystem>(); render && render->screenshotsLost() > 0) written = false;
    // A run that quit early never reached the scheduled frame, so its shot was never requested and
    // has to be counted as lost here.
    if (!options_.screenshot.empty() && options_.frames && world_->time.frameCount() < *options_.frames) {
        Log::Error("no screenshot saved as " + options_.screenshot.string() + ": the run stopped at frame " +
                   std::to_string(world_->time.frameCount()) + ", before frame " + std::to_string(*options_.frames));
        written = false;
    }
    return written;
}

void App::NoteWhatItIsDoing() {
    const std::string& scene = scenes_->activeScene();
    const int level = world_->report.level;
    // Called after each frame, but the report is told only of changes. A level of 0 or less is
    // left out of the text.
    if (scene == doingScene_ && level == doingLevel_) return;
    doingScene_ = scene;
    doingLevel_ = level;
    CrashReport::Doing("scene " + scene + (level > 0 ? ", level " + std::to_string(level) : std::string()));
}

void App::NotePlayEnd() {
    const int before = playsEnded_.count();
    playsEnded_.Note(world_->report);
    const int now = playsEnded_.count();
    // A continue took the last play up again: the run goes on until it ends for good.
    if (now < before) endedAt_ = -1;
    int last = options_.plays.value_or(options_.headless ? 1 : 0);
    // Only the step onto the last play sets the time. With plays at 2 and the second ending at 90
    // s of game time, the run stops at 95 s; a third ending would not move that.
    if (now > before && last > 0 && now == last) endedAt_ = world_->time.time();
}

void App::PrintResult(double wallMs) const {
    const RunReport& r = world_->report;
    // Carries its own leading space, so an empty one leaves no gap in the line.
    const std::string daily = r.daily.empty() ? "" : " daily=" + r.daily;
    char line[512];
    int used = std::snprintf(line, sizeof line,
                             "RESULT outcome=%s scene=%s level=%d coins=%d stars=%d distance=%d%s game_seconds=%.2f "
                             "frames=%lld wall_ms=%.0f",
                             r.outcome.c_str(), scenes_->activeScene().c_str(), r.level, r.coins, r.stars, r.distance,
                             daily.c_str(), world_->time.time(), static_cast<long long>(world_->time.frameCount()), wallMs);
    // snprintf returns the length it wanted, which can exceed the buffer. At 600 of 512, line +
    // used would point outside and the size left would wrap to a huge number, so nothing more is
    // appended.
    if (r.sea > 0 && used > 0 && used < static_cast<int>(sizeof line))
        used += std::snprintf(line + used, sizeof line - used, " sea=%d", r.sea);
    if (r.continues > 0 && used > 0 && used < static_cast<int>(sizeof line))
        std::snprintf(line + used, sizeof line - used, " continues=%d", r.continues);
    std::printf("%s\n", line);
    // Output to a pipe is held back in a buffer; flushing hands the line over at once.
    std::fflush(stdout);
    Log::InfoToFile(line);
}

}  // namespace dw
