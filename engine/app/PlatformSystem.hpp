#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/System.hpp"
#include "engine/input/Key.hpp"
#include "engine/app/ScreenTime.hpp"

namespace dw {

class Display;
class PhysicsDebugView;
class World;

// The platform's services for one world: quitting (the window's close
// button, or Quit), the developer keys (F11 or Alt+Enter: full screen; F12:
// screenshot; F3: collider and ray outlines), pausing time and sound while the window
// is in the background, frame pacing, screenshots at a given frame and
// opening links.
class PlatformSystem : public System {
public:
    // display may be null (no window at all).
    PlatformSystem(World& world, std::shared_ptr<Display> display);
    ~PlatformSystem() override;

    // The newest platform system still alive, or nullptr: the documented
    // single instance behind Application and Screen.
    static PlatformSystem* current();
    // F3, F11 and F12 belong to the platform (outlines, full screen, screenshot):
    // no control of the game should take them.
    static bool Hotkey(Key key) { return key == Key::F3 || key == Key::F11 || key == Key::F12; }

    int order() const override { return -200; }  // right after the input is polled
    void BeginFrame() override;

    bool pauseOnFocusLoss = true;     // time and sound stand still while another window has focus, and
                                      // interrupted() reports focus and gamepad losses (off in recorded runs)
    int targetFrameRate = -1;         // frames per second the loop aims for without vsync; -1: the screen's rate
    std::filesystem::path screenshotFolder = ".";  // where F12 saves
    // Told the new mode after the player toggles full screen with F11 or
    // Alt+Enter, so the game can keep its setting in step; may be empty.
    std::function<void(bool fullScreen)> fullScreenToggled;

    // Waits until the next frame is due and gives the real seconds it took,
    // for World::Frame; 0 while paused by focus loss.
    float WaitForNextFrame();
    bool paused() const { return paused_; }
    // Waits until then, or less when input comes first (which stays queued for the next poll): true when it came.
    static bool WaitForInput(std::chrono::steady_clock::time_point until);
    // The player was taken from the game this frame: the window lost focus or
    // a gamepad was unplugged. The game shows its pause panel then.
    bool interrupted() const { return interrupted_; }

    // Saves the frame with this frame number (World time's frameCount) as a PNG.
    void ScreenshotAtFrame(std::filesystem::path file, std::int64_t frame);

    // Opens an http or https link in the browser; anything else is refused.
    bool OpenURL(std::string_view url);
    void Quit();
    Display* display() const { return display_.get(); }

private:
    void SetPaused(bool paused);
    void Hotkeys();
    void CheckVsync(float seconds, int rate);

    World& world_;
    std::shared_ptr<Display> display_;
    std::unique_ptr<PhysicsDebugView> physicsView_;
    bool paused_ = false;
    bool interrupted_ = false;
    std::filesystem::path scheduledShot_;
    std::int64_t scheduledFrame_ = -1;
    std::chrono::steady_clock::time_point lastFrame_;
    bool started_ = false;
    int quickFrames_ = 0;
    bool vsyncIgnored_ = false;
    ScreenTime screenTime_;
};

}  // namespace dw
