#include "engine/app/BrowserLoop.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <chrono>
#include <utility>

namespace dw {
namespace {

// Of an animation frame's 16.7 ms, what a headless run takes for its frames; the rest keeps the page responsive.
constexpr std::chrono::milliseconds kFastBudget{12};

struct Frames {
    std::function<bool()> frame;
    std::function<int()> finish;
    bool asFastAsItGoes = false;
};

Frames& Current() {
    static Frames frames;
    return frames;
}

void End() {
    emscripten_cancel_main_loop();
    // Runs the static destructors (the app with its store and SDL) and tells the page the code.
    emscripten_force_exit(Current().finish());
}

void OneAnimationFrame() {
    Frames& frames = Current();
    const auto until = std::chrono::steady_clock::now() + kFastBudget;
    do {
        if (!frames.frame()) return End();
    } while (frames.asFastAsItGoes && std::chrono::steady_clock::now() < until);
}

}  // namespace

void BrowserLoop::Run(std::function<bool()> frame, std::function<int()> finish, bool asFastAsItGoes) {
    Current() = Frames{std::move(frame), std::move(finish), asFastAsItGoes};
    // 0 frames per second: at the browser's animation frames; true: the caller's code after this never runs.
    emscripten_set_main_loop(OneAnimationFrame, 0, true);
    __builtin_unreachable();
}

}  // namespace dw
#endif
