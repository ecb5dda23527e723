#include "engine/platform/WindowManager.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#ifndef __EMSCRIPTEN__
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace dw {

#ifdef __EMSCRIPTEN__
// The browser looks after the page and its full screen.
bool WindowManager::Present(SDL_Window* /*window*/) { return true; }
#else
bool WindowManager::Present(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    ::Display* x = info.info.x11.display;
    // A window manager following the desktop conventions names its own window on the root window.
    Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    int read = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, XA_WINDOW, &type, &format, &items,
                                  &left, &data);
    bool found = read == Success && type == XA_WINDOW && items == 1;
    if (data) XFree(data);
    return found;
}
#endif

}  // namespace dw
