#pragma once
#include <functional>

namespace dw {

// The frame loop of the web build. A page must hand control back to the
// browser after every frame, so the browser calls the loop once per animation
// frame instead of the loop waiting for the screen; the desktop keeps its own
// loop and never uses this.
class BrowserLoop {
public:
    // Calls frame at each animation frame until it returns false (several
    // times per animation frame when asFastAsItGoes, for a headless run), then
    // finish, and exits the program with the code finish gave (the page hears
    // it through Module.onExit). Never returns: it leaves the caller's stack
    // to the browser (whatever lives there must not be needed any more).
    [[noreturn]] static void Run(std::function<bool()> frame, std::function<int()> finish, bool asFastAsItGoes);
};

}  // namespace dw
