/*
 * Passes quitting, the frame rate and interruptions to the newest live PlatformSystem; with none,
 * Quit and SetTargetFrameRate do nothing, the rate reads -1 and interrupted is false, while
 * CanQuit and OpenURL work without one.
 */
#include "engine/app/Application.hpp"

#include "engine/app/PlatformSystem.hpp"
#include "engine/platform/ExternalLink.hpp"

namespace dw {

void Application::Quit() {
    if (PlatformSystem* p = PlatformSystem::current()) p->Quit();
}

bool Application::CanQuit() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

bool Application::OpenURL(std::string_view url) { return ExternalLink::Open(url); }

int Application::targetFrameRate() {
    PlatformSystem* p = PlatformSystem::current();
    return p ? p->targetFrameRate : -1;
}

bool Application::interrupted() {
    PlatformSystem* p = PlatformSystem::current();
    return p && p->interrupted();
}

void Application::SetTargetFrameRate(int fps) {
    if (PlatformSystem* p = PlatformSystem::current()) p->targetFrameRate = fps;
}

}  // namespace dw
