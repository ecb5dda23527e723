/*
 * Answers from the newest open Display. Width and height are the fixed design size, while the
 * resolution is the drawable's size in pixels. With no display open, the resolution falls back to
 * the design size, fullScreen is false and the setters do nothing.
 */
#include "engine/platform/Screen.hpp"

#include "engine/platform/DesignResolution.hpp"
#include "engine/platform/Display.hpp"

namespace dw {

int Screen::width() { return kDesignWidth; }

int Screen::height() { return kDesignHeight; }

int Screen::resolutionWidth() {
    Display* d = Display::current();
    return d ? static_cast<int>(d->outputSize().x) : kDesignWidth;
}

int Screen::resolutionHeight() {
    Display* d = Display::current();
    return d ? static_cast<int>(d->outputSize().y) : kDesignHeight;
}

bool Screen::fullScreen() {
    Display* d = Display::current();
    return d && d->fullscreen();
}

void Screen::SetFullScreen(bool on) {
    if (Display* d = Display::current()) d->SetFullscreen(on);
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (Display* d = Display::current()) d->SetResolution(width, height, fullScreen);
}

}  // namespace dw
