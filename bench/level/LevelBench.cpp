// Level 1 played by the bot, from load to the finish gate, several times.
//
//   bench_level [--draw] [--content DIR] [--human] [--level N]... [runs]
//
// --content plays another content folder (an older one, to compare the
// engine alone on the same levels); --human lets the bot play with its
// human-like skill, which must allocate nothing per frame either.
// --level plays other levels too (level 1 is always played first): each
// later level gets a line of its own, with its wall time per frame against
// level 1's (goal: a late level at most twice level 1's cost per frame).
// Headless (the default): simulated seconds per wall second of the play on
// one core, heap allocations per steady frame of the play (from one second
// into it to its end; counted over every play after the first, which grows
// the process's object pools as a player's first play does, unless there is
// only one; the first play's own figure is first_allocs_per_frame), and the time
// from the request of a scene to the end of its first frame, for level 1
// and for the menu:
//
//   RESULT impl=deepwake bench=level speedup=<x> allocs_per_frame=<n> first_allocs_per_frame=<n>
//          load_ms=<level 1> menu_load_ms=<menu> frame_us=<us>
//   RESULT impl=deepwake bench=level level=<n> speedup=<x> allocs_per_frame=<n> frame_us=<us> vs_level1=<ratio>
//
// --draw: the same play drawn every frame with the software renderer into
// an offscreen window (the whole scene, interface included), its art kept in
// a raster cache of the bench's own (so the first run's load_ms rasterises
// the art and later runs' read it back, as a player's second start does), and
// where a drawn frame's time goes, in milliseconds per frame:
//
//   RESULT impl=deepwake bench=level mode=draw draw_fps=<n> allocs_per_frame=<n> frame_ms=<ms> game_ms=<ms>
//          world_ms=<ms> ui_ms=<ms> present_ms=<ms> rest_ms=<ms> load_ms=<level 1>
//
// Goals: load_ms of a drawn run after the first (a player's second start) at
// most 30 ms, and no allocation per drawn frame of the play.
//
// game_ms is input, the bot, fixed steps, physics, updates and routines;
// world_ms clearing and drawing the sprites; ui_ms the canvases; present_ms
// showing the frame; rest_ms audio, scene loading and the frame loop.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "bench/support/AllocationCounter.hpp"
#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/platform/Display.hpp"
#include "engine/render/RenderOverlay.hpp"
#include "engine/render/RenderSystem.hpp"
#include "flow/GameManager.hpp"
#include "session/GlobalValue.hpp"
#include "tools/bot/Bot.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmupFrames = 60;  // frames of play before allocations count: first shots and pickups load their templates

double MsBetween(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// The phases of one drawn frame, summed over the steady frames.
struct Phases {
    double game = 0, world = 0, ui = 0, present = 0, rest = 0;
};

// Notes the time at one point of the frame: a system's BeginFrame or
// EndFrame at its order, or an overlay drawn at its overlay order.
class Mark : public dw::System, public dw::RenderOverlay {
public:
    enum class At { BeginFrame, EndFrame, Overlay };
    Mark(At when, int order, Clock::time_point& at) : when_(when), order_(order), at_(at) {}
    int order() const override { return order_; }
    int overlayOrder() const override { return order_; }
    void BeginFrame() override { Note(At::BeginFrame); }
    void EndFrame() override { Note(At::EndFrame); }
    void DrawOverlay(dw::RenderSystem& render) override {
        // The renderer queues its work until the present: run what is queued, so each phase counts its own drawing.
        SDL_RenderFlush(render.display().renderer());
        Note(At::Overlay);
    }

private:
    void Note(At when) {
        if (when == when_) at_ = Clock::now();
    }
    At when_;
    int order_;
    Clock::time_point& at_;
};

// Last of every frame: counts what the frame allocated and how long its
// phases took, over the frames of a play that runs steadily.
class Probe : public dw::System {
public:
    Probe(dw::World& world, bool drawn) : drawn_(drawn && world.GetSystem<dw::RenderSystem>()) {
        // Only a drawn frame is split into phases: a headless one reads the clock just once, at the first frame's end.
        if (!drawn_) return;
        auto* render = world.GetSystem<dw::RenderSystem>();
        using At = Mark::At;
        // Frame start, before the scene is drawn (the renderer's order is 100), after the present (audio is 110).
        world.AddSystem<Mark>(At::BeginFrame, INT_MIN, begin_);
        world.AddSystem<Mark>(At::EndFrame, 99, drawStart_);
        world.AddSystem<Mark>(At::EndFrame, 105, presented_);
        // The first and the last overlay: the interface lies between them.
        render->AddOverlay(&world.AddSystem<Mark>(At::Overlay, INT_MIN, uiStart_));
        render->AddOverlay(&world.AddSystem<Mark>(At::Overlay, INT_MAX, uiEnd_));
    }
    int order() const override { return INT_MAX; }

    void AfterFrame() override {
        if (!firstFrameEnd_) firstFrameEnd_ = Clock::now();
        long long count = bench::AllocationCount();
        dw::GameManager* game = dw::GameManager::Instance;
        bool playing = game && game->session.state == dw::GameState::Playing;
        playFrames_ = playing ? playFrames_ + 1 : 0;
        if (playFrames_ > kWarmupFrames) {
            ++steadyFrames;
            allocations += count - lastCount_;
            if (drawn_) {
                phases.game += MsBetween(begin_, drawStart_);
                phases.world += MsBetween(drawStart_, uiStart_);
                phases.ui += MsBetween(uiStart_, uiEnd_);
                phases.present += MsBetween(uiEnd_, presented_);
                phases.rest += MsBetween(presented_, Clock::now());
            }
        }
        lastCount_ = count;
    }

    Clock::time_point firstFrameEnd() const { return *firstFrameEnd_; }

    long long steadyFrames = 0;
    long long allocations = 0;
    Phases phases;

private:
    bool drawn_;
    Clock::time_point begin_, drawStart_, uiStart_, uiEnd_, presented_;
    std::optional<Clock::time_point> firstFrameEnd_;
    long long lastCount_ = 0;
    long long playFrames_ = 0;
};

struct Run {
    double gameSeconds = 0;
    double playSeconds = 0;  // wall time after the first frame
    double loadMs = 0;       // request to the end of the first frame
    long long frames = 0;
    long long steadyFrames = 0;
    long long allocations = 0;
    Phases phases;
    std::string outcome;
};

std::filesystem::path contentDir = DEEPWAKE_CONTENT_DIR;
dw::BotSkill botSkill;

std::filesystem::path DataDir() { return std::filesystem::temp_directory_path() / "deepwake-level-bench"; }

dw::AppOptions OptionsFor(const std::string& scene) {
    dw::AppOptions options;
    options.headless = true;
    options.contentDir = contentDir;
    options.dataDir = DataDir();
    options.scene = scene;
    return options;
}

Run PlayLevel(int level, bool drawn) {
    dw::GlobalValue::levelPlaying = level;
    dw::App app(OptionsFor("Playing Campaign"));
    if (drawn) {
        app.world().GetSystem<dw::RenderSystem>()->drawEveryFrame = true;
        app.world().GetSystem<dw::RenderSystem>()->UseRasterCache(DataDir() / "rasters");
    }
    app.world().AddSystem<dw::Bot>(app.world(), app.input(), botSkill);
    Probe& probe = app.world().AddSystem<Probe>(app.world(), drawn);
    Clock::time_point start = Clock::now();
    app.Run();
    Clock::time_point end = Clock::now();
    Run r;
    r.loadMs = MsBetween(start, probe.firstFrameEnd());
    r.playSeconds = MsBetween(probe.firstFrameEnd(), end) / 1000;
    r.frames = app.world().time.frameCount();
    // Game time after the first frame, as the wall time is.
    r.gameSeconds = app.world().time.time() * static_cast<double>(r.frames - 1) / static_cast<double>(r.frames);
    r.steadyFrames = probe.steadyFrames;
    r.allocations = probe.allocations;
    r.phases = probe.phases;
    r.outcome = app.world().report.outcome;
    return r;
}

// -1 when the content's menu does not load (an older content folder, say).
double LoadMenuMs() {
    dw::AppOptions options = OptionsFor("Menu");
    options.frames = 1;
    dw::App app(options);
    Clock::time_point start = Clock::now();
    try {
        app.Run();
    } catch (const dw::ContentError& e) {
        std::fprintf(stderr, "the menu did not load: %s\n", e.what());
        return -1;
    }
    return MsBetween(start, Clock::now());
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Every run of one level, summed: the plays after the first count (the
// first grows the pools, as a player's first play does), unless there is one.
struct Summary {
    std::vector<double> speedups, loads, menuLoads, fps, frameUs;
    long long steadyFrames = 0, allocations = 0;
    double firstAllocsPerFrame = 0;
    Phases phases;

    double perFrame() const { return steadyFrames > 0 ? 1.0 / static_cast<double>(steadyFrames) : 0; }
    double allocsPerFrame() const { return static_cast<double>(allocations) * perFrame(); }
};

Summary PlayRuns(int level, bool drawn, int runs) {
    Summary s;
    for (int i = 0; i < runs; ++i) {
        Run r = PlayLevel(level, drawn);
        if (!drawn && level == 1) s.menuLoads.push_back(LoadMenuMs());
        s.speedups.push_back(r.gameSeconds / r.playSeconds);
        s.fps.push_back(static_cast<double>(r.frames - 1) / r.playSeconds);
        s.frameUs.push_back(r.playSeconds * 1e6 / static_cast<double>(std::max(1LL, r.frames - 1)));
        s.loads.push_back(r.loadMs);
        if (i == 0) s.firstAllocsPerFrame = static_cast<double>(r.allocations) / std::max(1LL, r.steadyFrames);
        if (i > 0 || runs == 1) {
            s.steadyFrames += r.steadyFrames;
            s.allocations += r.allocations;
            s.phases.game += r.phases.game;
            s.phases.world += r.phases.world;
            s.phases.ui += r.phases.ui;
            s.phases.present += r.phases.present;
            s.phases.rest += r.phases.rest;
        }
        std::printf("level %d run %d: outcome=%s game_seconds=%.2f play_ms=%.1f speedup=%.0f fps=%.0f load_ms=%.1f "
                    "steady_frames=%lld allocs=%lld\n",
                    level, i + 1, r.outcome.c_str(), r.gameSeconds, r.playSeconds * 1000, s.speedups.back(), s.fps.back(),
                    r.loadMs, r.steadyFrames, r.allocations);
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    dw::Log::SetQuiet(true);
    bool drawn = false;
    int runs = 0;
    std::vector<int> laterLevels;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--draw") == 0) drawn = true;
        else if (std::strcmp(argv[i], "--content") == 0 && i + 1 < argc) contentDir = argv[++i];
        else if (std::strcmp(argv[i], "--human") == 0) botSkill = dw::BotSkill::Human(1);
        else if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc) laterLevels.push_back(std::max(1, std::atoi(argv[++i])));
        else runs = std::max(1, std::atoi(argv[i]));
    }
    if (runs == 0) runs = drawn ? 1 : 5;
    // A real framebuffer to draw into, without a screen.
    if (drawn) setenv("SDL_VIDEODRIVER", "offscreen", 1);

    const Summary first = PlayRuns(1, drawn, runs);
    const double perFrame = first.perFrame();
    if (drawn) {
        const Phases& p = first.phases;
        double frameMs = (p.game + p.world + p.ui + p.present + p.rest) * perFrame;
        std::printf("RESULT impl=deepwake bench=level mode=draw draw_fps=%.0f allocs_per_frame=%.3f frame_ms=%.3f "
                    "game_ms=%.3f world_ms=%.3f ui_ms=%.3f present_ms=%.3f rest_ms=%.3f load_ms=%.1f\n",
                    Median(first.fps), first.allocsPerFrame(), frameMs, p.game * perFrame, p.world * perFrame,
                    p.ui * perFrame, p.present * perFrame, p.rest * perFrame, Median(first.loads));
    } else {
        std::printf("RESULT impl=deepwake bench=level speedup=%.0f allocs_per_frame=%.3f first_allocs_per_frame=%.3f "
                    "load_ms=%.1f menu_load_ms=%.1f frame_us=%.2f\n",
                    Median(first.speedups), first.allocsPerFrame(), first.firstAllocsPerFrame, Median(first.loads),
                    Median(first.menuLoads), Median(first.frameUs));
    }
    for (int level : laterLevels) {
        const Summary later = PlayRuns(level, drawn, runs);
        std::printf("RESULT impl=deepwake bench=level level=%d speedup=%.0f allocs_per_frame=%.3f frame_us=%.2f "
                    "vs_level1=%.2f\n",
                    level, Median(later.speedups), later.allocsPerFrame(), Median(later.frameUs),
                    Median(later.frameUs) / Median(first.frameUs));
    }
    std::filesystem::remove_all(DataDir());
    return 0;
}
