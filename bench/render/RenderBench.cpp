// bench_render [--renderer software|opengl|all] [--frames N]
//
// Frames per second of a busy screen: 2,000 animated sprites (48 x 48
// pixels, four-frame animations, all moving) and 50 text labels at
// 1280 x 720, presenting every frame. The software renderer runs on SDL's
// offscreen driver in this process; the OpenGL renderer runs in a child
// process under Xvfb. One line per renderer:
//
//   RESULT impl=deepwake bench=render renderer=<software|opengl> fps=<n>
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Display.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UISystem.hpp"

// POSIX leaves it to the program to declare environ; posix_spawnp gets it so that the child
// inherits this process's environment.
extern char** environ;

namespace {

constexpr int kSprites = 2000;
constexpr int kLabels = 50;
// Run before the clock starts, so first-frame work such as Start calls stays out of the measured
// rate.
constexpr int kWarmupFrames = 60;

// Drifts its object around a small circle, so every sprite moves every frame.
class Drift : public dw::Behaviour {
public:
    float phase = 0;
    dw::Vector3 home;
    void Start() override { home = transform().position(); }
    void Update() override {
        // At 1.3 radians per second a full circle takes about 4.8 seconds; phase keeps
        // neighbouring sprites at different points of it.
        float t = static_cast<float>(time().time()) * 1.3f + phase;
        transform().SetPosition(home + dw::Vector3{0.15f * std::cos(t), 0.15f * std::sin(t), 0});
    }
};

void BuildScene(dw::World& world) {
    auto* camera = world.CreateObject("Camera")->AddComponent<dw::Camera>();
    camera->orthographicSize = 3.6f;  // 100 pixels per unit: the coin's 48 pixels stay 48 on screen
    dw::Sprite coin = dw::Sprite::Load("coin_0.svg");
    auto controller = dw::AnimatorController::FromText("coin.anim.json");
    for (int i = 0; i < kSprites; ++i) {
        // 50 columns by 40 rows. The last sprite, i = 1999, lands in column 49, row 39, at (6.05,
        // 3.425), still inside the view's half extents of 6.4 by 3.6 units.
        int column = i % 50, row = i / 50;
        dw::GameObject* o = world.CreateObject("Coin");
        o->transform().SetPosition({-6.2f + column * 0.25f, -3.4f + row * 0.175f, 0});
        auto* s = o->AddComponent<dw::SpriteRenderer>();
        s->sprite = coin;
        s->sortingOrder = i % 7;
        auto* a = o->AddComponent<dw::Animator>();
        if (controller) a->controller = *controller;
        // Nine speeds from 0.8 to 1.2, so the animations fall out of step instead of all changing
        // frame together.
        a->speed = 0.8f + 0.05f * (i % 9);
        o->AddComponent<Drift>()->phase = static_cast<float>(i) * 0.37f;
    }
    dw::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<dw::Canvas>();
    for (int i = 0; i < kLabels; ++i) {
        dw::GameObject* o = world.CreateObject("Label", canvas);
        auto* r = o->AddComponent<dw::RectTransform>();
        r->anchorMin = r->anchorMax = {0, 0};
        r->pivot = {0, 0};
        // Five columns and ten rows; i / 5 is meant as integer division. Label 49 starts at (1020,
        // 632) and, at 240 by 40, ends at (1260, 672), inside the 1280 x 720 screen.
        r->anchoredPosition = {20.0f + (i % 5) * 250, 20.0f + (i / 5) * 68};
        r->sizeDelta = {240, 40};
        auto* text = o->AddComponent<dw::Text>();
        text->text = "Label " + std::to_string(i) + ": depth " + std::to_string(100 + i * 7) + " m";
        text->fontSize = 22;
    }
}

int Measure(const std::string& renderer, int frames) {
    dw::DisplayDef def;
    // With vsync on, the display's refresh rate would cap the result.
    def.vsync = false;
    def.software = renderer == "software";
    def.headless = def.software;
    auto display = std::make_shared<dw::Display>(def);
    // A rate measured on a different renderer would be printed under the wrong name, so a mismatch
    // fails the run.
    if (display->rendererName() != renderer) {
        std::fprintf(stderr, "bench_render: asked for %s, SDL gave %s\n", renderer.c_str(),
                     display->rendererName().c_str());
        return 1;
    }
    dw::World world;
    auto& render = world.AddSystem<dw::RenderSystem>(world, display);
    world.AddSystem<dw::UISystem>(world);
    BuildScene(world);
    // Each frame advances game time by the same 1/60 second however long it really takes, so a
    // slow machine simulates the same motion as a fast one.
    for (int i = 0; i < kWarmupFrames; ++i) world.Frame(1.0f / 60);
    // Read after the warm-up, so the difference printed below covers the measured frames alone.
    long uploadsBefore = render.totalUploads();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) world.Frame(1.0f / 60);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("RESULT impl=deepwake bench=render renderer=%s fps=%.0f\n", renderer.c_str(), frames / seconds);
    std::printf("# renderer=%s frames=%d sprites_drawn=%d texts_drawn=%d uploads_while_measured=%ld\n", renderer.c_str(),
                frames, render.stats().sprites, render.stats().texts, render.totalUploads() - uploadsBefore);
    // The OpenGL child writes to the same stdout; unflushed lines could otherwise come out after
    // the child's.
    std::fflush(stdout);
    return 0;
}

// The OpenGL run needs an X server: a child of this program under xvfb-run.
int MeasureOpenGlUnderXvfb(int frames) {
    std::string self(4096, '\0');
    ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (n <= 0) return 1;
    // readlink adds no terminator and returns the byte count, so the string is cut to that length.
    self.resize(static_cast<std::size_t>(n));
    std::string frameText = std::to_string(frames);
    // The array borrows the text of self and frameText, so both must outlive the spawn. Asking for
    // opengl rather than all keeps the child from starting a child of its own.
    std::vector<const char*> argv{"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", self.c_str(), "--renderer", "opengl",
                                  "--frames", frameText.c_str(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns an error number directly. A machine without xvfb-run skips this half
    // and still exits with 0.
    if (posix_spawnp(&child, "xvfb-run", nullptr, nullptr, const_cast<char* const*>(argv.data()), environ) != 0) {
        std::printf("# renderer=opengl skipped: xvfb-run could not be started\n");
        return 0;
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Passes on the child's exit code; a child ended by a signal counts as failure 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string renderer = "all";
    int frames = 600;
    // Arguments are read as flag and value pairs, so a last flag without a value is passed over.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--renderer") == 0) renderer = argv[i + 1];
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(1, std::atoi(argv[i + 1]));
    }
    dw::Log::SetQuiet(true);
    if (renderer == "software" || renderer == "all") {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (int failed = Measure("software", frames)) return failed;
    }
    if (renderer == "all") return MeasureOpenGlUnderXvfb(frames);
    if (renderer == "opengl") {
        // Overwriting matters here: a child of an "all" run inherits "offscreen" from its parent.
        setenv("SDL_VIDEODRIVER", "x11", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        return Measure("opengl", frames);
    }
    return 0;
}
