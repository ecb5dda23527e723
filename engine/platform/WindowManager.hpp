#pragma once

struct SDL_Window;

namespace dw {

// Whether a window manager looks after the window. On an X server without
// one (a bare X session, a kiosk, a virtual screen) nobody acts on SDL's
// request for desktop full screen, so the display covers the screen itself.
class WindowManager {
public:
    // False only on X11 with no window manager running; true elsewhere.
    static bool Present(SDL_Window* window);
};

}  // namespace dw
