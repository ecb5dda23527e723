#pragma once
#include <string_view>

namespace dw {

// The running program, through the world's PlatformSystem
// (PlatformSystem::current()): quitting, the target frame rate, links.
class Application {
public:
    // Ends the frame loop after the current frame.
    static void Quit();
    // False in a browser page, where closing the tab is quitting and a game that
    // ended itself would leave the player in front of a dead page.
    static bool CanQuit();
    // Opens an http or https address in the browser, or a store address in the
    // software centre (ExternalLink); anything else is refused and logged.
    static bool OpenURL(std::string_view url);
    // Frames per second the loop aims for; -1 lets vsync or the machine decide.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // True in the frame in which the player was taken from the game (the
    // window lost focus, a gamepad was unplugged); never in recorded runs.
    static bool interrupted();
};

}  // namespace dw
