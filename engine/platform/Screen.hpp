#pragma once

namespace dw {

// The game's screen, through the open Display (Display::current()). Screen
// points, as the camera and the UI use them, are design pixels: width() x
// height() is always the design resolution, whatever the window; the
// window's own pixels are resolutionWidth() x resolutionHeight().
class Screen {
public:
    static int width();   // design pixels
    static int height();  // design pixels
    // The window's drawable size in pixels (the design size without a display).
    static int resolutionWidth();
    static int resolutionHeight();
    static bool fullScreen();
    static void SetFullScreen(bool on);
    // Resizes the window (screen points) and sets full screen; the picture keeps its aspect.
    static void SetResolution(int width, int height, bool fullScreen);
};

}  // namespace dw
