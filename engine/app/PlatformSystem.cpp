#include "engine/app/PlatformSystem.hpp"

#include <SDL.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "engine/app/PhysicsDebugView.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/ExternalLink.hpp"
#include "engine/platform/LiveInstances.hpp"
#include "engine/render/RenderSystem.hpp"

namespace dw {
namespace {

constexpr auto kPausedNap = std::chrono::milliseconds(50);  // how often a paused game looks for focus again
#ifdef __EMSCRIPTEN__
// The browser calls each frame at the screen's animation frame; a sleep there would only hold the page up.
constexpr bool kPacedByTheBrowser = true;
#else
constexpr bool kPacedByTheBrowser = false;
#endif

// deepwake-<time>.png, numbered -2, -3, ... when the player took another one within the same second.
std::filesystem::path TimestampName(const std::filesystem::path& folder) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, "deepwake-%Y%m%d-%H%M%S", &local);
    std::filesystem::path file = folder / (std::string(text) + ".png");
    // A failed lookup counts as a free name, so an unreadable folder ends the search instead of
    // looping or throwing.
    std::error_code ignored;
    for (int n = 2; std::filesystem::exists(file, ignored); ++n) file = folder / (std::string(text) + "-" + std::to_string(n) + ".png");
    return file;
}

}  // namespace

PlatformSystem::PlatformSystem(World& world, std::shared_ptr<Display> display)
    : world_(world), display_(std::move(display)), physicsView_(std::make_unique<PhysicsDebugView>(world)) {
    if (RenderSystem* render = world.GetSystem<RenderSystem>()) render->AddDebugSource(physicsView_.get());
    LiveInstances<PlatformSystem>::Add(this);
}

PlatformSystem::~PlatformSystem() { LiveInstances<PlatformSystem>::Remove(this); }

PlatformSystem* PlatformSystem::current() { return LiveInstances<PlatformSystem>::newest(); }

void PlatformSystem::BeginFrame() {
    if (world_.time.frameCount() == scheduledFrame_) {
        if (RenderSystem* render = world_.GetSystem<RenderSystem>()) render->RequestScreenshot(scheduledShot_);
    }
    InputSystem* input = world_.GetSystem<InputSystem>();
    if (!input) return;
    if (input->quitRequested()) world_.Quit();
    interrupted_ = false;
    if (input->focusChanged() && pauseOnFocusLoss) SetPaused(!input->focused());
    if (pauseOnFocusLoss && (input->focusLost() || input->gamepadLost())) interrupted_ = true;
    Hotkeys();
}

void PlatformSystem::Hotkeys() {
    // Dereferenced unchecked: BeginFrame calls this only after it has found the InputSystem.
    const InputSystem& in = *world_.GetSystem<InputSystem>();
    bool alt = in.GetKey(Key::LeftAlt) || in.GetKey(Key::RightAlt);
    if (display_ && (in.GetKeyDown(Key::F11) || (alt && in.GetKeyDown(Key::Return)))) {
        display_->ToggleFullscreen();
        if (fullScreenToggled) fullScreenToggled(display_->fullscreen());
    }
    RenderSystem* render = world_.GetSystem<RenderSystem>();
    if (!render) return;
    if (in.GetKeyDown(Key::F12)) render->RequestScreenshot(TimestampName(screenshotFolder));
    if (in.GetKeyDown(Key::F3)) {
        render->debugDraw = !render->debugDraw;
        // Casts pile up unless something draws (and so drains) them.
        if (PhysicsWorld* physics = world_.GetSystem<PhysicsWorld>()) physics->recordRays = render->debugDraw;
    }
}

// Stops the sound here; time stops because WaitForNextFrame gives 0 while paused_ is set.
void PlatformSystem::SetPaused(bool paused) {
    paused_ = paused;
    if (AudioSystem* audio = world_.GetSystem<AudioSystem>()) audio->SetPaused(paused);
}

float PlatformSystem::WaitForNextFrame() {
    using Clock = std::chrono::steady_clock;
    if (!started_) {
        started_ = true;
        lastFrame_ = Clock::now();
    }
    if (paused_) {
        if (!kPacedByTheBrowser) std::this_thread::sleep_for(kPausedNap);
        lastFrame_ = Clock::now();
        screenTime_ = ScreenTime{};
        return 0;
    }
    // Without vsync a window still draws no faster than its screen shows.
    int rate = targetFrameRate > 0 ? targetFrameRate : (display_ ? display_->refreshRate() : 0);
    // A minimized window, or a frame left undrawn as unchanged, presents nothing, so nothing waits for the
    // screen: the loop paces itself.
    const RenderSystem* render = world_.GetSystem<RenderSystem>();
    const bool presented = render && render->presented();
    bool vsynced = display_ && display_->vsync() && !vsyncIgnored_ && !display_->minimized() && presented;
    if (rate > 0 && !vsynced && !kPacedByTheBrowser) {
        auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        if (presented) {
            std::this_thread::sleep_until(lastFrame_ + period);
        } else {
            WaitForInput(lastFrame_ + period);
        }
    }
    Clock::time_point now = Clock::now();
    float seconds = std::chrono::duration<float>(now - lastFrame_).count();
    lastFrame_ = now;
    if (vsynced && rate > 0) CheckVsync(seconds, rate);
    return screenTime_.Give(seconds);
}

bool PlatformSystem::WaitForInput(std::chrono::steady_clock::time_point until) {
    using namespace std::chrono;
    const auto left = duration_cast<milliseconds>(until - steady_clock::now()).count();
    if (left <= 0) return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
    // Without an event pointer SDL leaves the event queued for the input system's poll.
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(left)) == 1) return true;
    // SDL counts whole milliseconds: the rest of the last one is slept.
    std::this_thread::sleep_until(until);
    return false;
}

void PlatformSystem::CheckVsync(float seconds, int rate) {
    // Some drivers (software ones, virtual screens) promise vsync and never wait:
    // after a run of frames far quicker than the screen, the loop paces itself for good.
    constexpr int kQuickFramesToGiveUp = 30;
    // At a rate of 60 a frame is quick when it takes under about 8.3 ms, half a period. A single
    // slower frame sets the count back to 0, so only an unbroken run gives up on vsync.
    quickFrames_ = seconds < 0.5f / static_cast<float>(rate) ? quickFrames_ + 1 : 0;
    if (quickFrames_ >= kQuickFramesToGiveUp) vsyncIgnored_ = true;
}

// Holds one request, so a second call replaces the first. The frame must still be to come, since
// BeginFrame compares for equality.
void PlatformSystem::ScreenshotAtFrame(std::filesystem::path file, std::int64_t frame) {
    scheduledShot_ = std::move(file);
    scheduledFrame_ = frame;
}

bool PlatformSystem::OpenURL(std::string_view url) { return ExternalLink::Open(url); }

void PlatformSystem::Quit() { world_.Quit(); }

}  // namespace dw
