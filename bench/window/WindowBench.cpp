// The game in a window, as a player runs it, on one core: frames per second
// and the share of the core it takes, for level 1 played by the bot and for
// the menu with nobody at the keys, under each renderer.
//
//   bench_window [--core N] [--seconds S] [--renderer auto|software|accelerated]...
//
// Needs a display (on a machine without one: xvfb-run -s "-screen 0 1280x720x24").
// The process is pinned to core N (default: the first it may use) so that the
// figures are one core's. The first 3 s of each run (loading, the first
// rasters) are not counted. One line per run:
//
//   RESULT impl=deepwake bench=window scene=<level1|menu> renderer=<asked> drawn_by=<name> fps=<n> cpu_percent=<n>
//
// Goals without a GPU: level 1 at 60 fps or more on at most 50 % of the core
// (auto), the menu at most 15 %.
#include <sched.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "engine/app/PlatformSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Display.hpp"
#include "session/GlobalValue.hpp"
#include "tools/bot/Bot.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kWarmupSeconds = 3;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Notes the clock, the process's CPU time and the frame count once the warm-up is over, and at the run's end.
class Meter : public dw::System {
public:
    explicit Meter(dw::World& world) : world_(world) {}
    int order() const override { return 1 << 30; }
    void AfterFrame() override {
        if (started_ || world_.time.unscaledTime() < kWarmupSeconds) return;
        started_ = true;
        wall_ = Clock::now();
        cpu_ = CpuSeconds();
        frames_ = world_.time.frameCount();
    }
    void Report(const char* scene, const char* renderer, const std::string& drawnBy) const {
        const double wall = std::chrono::duration<double>(Clock::now() - wall_).count();
        const double frames = static_cast<double>(world_.time.frameCount() - frames_);
        std::printf("RESULT impl=deepwake bench=window scene=%s renderer=%s drawn_by=%s fps=%.1f cpu_percent=%.1f\n", scene,
                    renderer, drawnBy.c_str(), frames / wall, 100 * (CpuSeconds() - cpu_) / wall);
        std::fflush(stdout);
    }

private:
    dw::World& world_;
    bool started_ = false;
    Clock::time_point wall_;
    double cpu_ = 0;
    std::int64_t frames_ = 0;
};

void Measure(bool level, const std::string& renderer, double seconds) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "deepwake-window-bench";
    std::filesystem::remove_all(data);
    dw::AppOptions options;
    options.contentDir = DEEPWAKE_CONTENT_DIR;
    options.dataDir = data;
    options.scene = level ? "Playing Campaign" : "Menu";
    options.seconds = kWarmupSeconds + seconds;
    options.renderer = *dw::RendererChoice::Parse(renderer);
    dw::GlobalValue::levelPlaying = 1;
    dw::App app(options);
    if (level) app.world().AddSystem<dw::Bot>(app.world(), app.input(), dw::BotSkill{});
    Meter& meter = app.world().AddSystem<Meter>(app.world());
    app.Run();
    meter.Report(level ? "level1" : "menu", renderer.c_str(), app.platform().display()->rendererName());
    std::filesystem::remove_all(data);
}

// Pins the process (and the threads it starts later) to one core.
bool PinTo(int core) {
    cpu_set_t set;
    if (core < 0) {
        if (sched_getaffinity(0, sizeof set, &set) != 0) return false;
        for (core = 0; core < CPU_SETSIZE && !CPU_ISSET(core, &set); ++core) {
        }
    }
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    return sched_setaffinity(0, sizeof set, &set) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    int core = -1;
    double seconds = 15;
    std::vector<std::string> renderers;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--core") == 0) core = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--renderer") == 0 && dw::RendererChoice::Parse(argv[i + 1])) renderers.push_back(argv[i + 1]);
        else {
            std::fprintf(stderr, "usage: bench_window [--core N] [--seconds S] [--renderer auto|software|accelerated]...\n");
            return 2;
        }
    }
    if (renderers.empty()) renderers = {"auto", "accelerated"};
    if (!PinTo(core)) std::fprintf(stderr, "cannot pin to one core; the figures are the whole machine's\n");
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "no display: run under xvfb-run -s \"-screen 0 1280x720x24\"\n");
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    dw::Log::SetQuiet(true);
    for (const std::string& renderer : renderers) {
        Measure(true, renderer, seconds);
        Measure(false, renderer, seconds);
    }
    return 0;
}
