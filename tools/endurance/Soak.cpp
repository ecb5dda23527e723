/*
 * Plays the game's scenes in a fixed rotation until a wall-clock deadline and counts how the plays
 * went. The constructor lists the scenes, Run walks that list over and over, and Play steps the
 * app's World frame by frame until a play ends or runs out of time. Wall time decides when the
 * soak stops, while the limits inside a play are measured in the world's unscaled time.
 */
#include "tools/endurance/Soak.hpp"

#include <chrono>
#include <fstream>
#include <string>

#include "engine/app/App.hpp"
#include "engine/core/World.hpp"
#include "engine/data/SceneManager.hpp"
#include "engine/input/InputSystem.hpp"
#include "session/CampaignLevels.hpp"
#include "session/GlobalValue.hpp"

namespace dw {
namespace {

constexpr float kFrameSeconds = 1.0f / 60;

// Resident memory of this process in KiB, from /proc (0 where there is none).
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    // std::stol skips the blanks after the colon and stops at the unit, so "VmRSS:   51200 kB"
    // gives 51200.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

}  // namespace

Soak::Soak(App& app) : app_(app) {
    const int levels = CampaignLevels::Count(app.options().contentDir);
    for (int level = 1; level <= levels; ++level) steps_.push_back({"Playing Campaign", level});
    // These two entries keep steps_ from being empty when there are no campaign levels; Run takes
    // a modulo by its size.
    steps_.push_back({"Tutorial", 1});
    steps_.push_back({"Playing Endless", 1});
}

void Soak::Frame() { app_.world().Frame(kFrameSeconds); }

// A play that reaches longestPlay without an end counts in plays, but in neither victories nor
// gameOvers.
void Soak::Play(const Step& step, bool restartHalfway, Report& report) {
    World& world = app_.world();
    GlobalValue::levelPlaying = step.level;
    world.report = RunReport{};  // the last play's outcome must not end this one
    app_.scenes().LoadNow(step.scene);
    ++report.plays;
    if (report.rssStartKb == 0) report.rssStartKb = ResidentKb();
    const double start = world.time.unscaledTime();
    double nextPause = start + pauseEvery;
    double endedAt = -1;
    bool restarted = !restartHalfway;
    while (world.time.unscaledTime() - start < longestPlay) {
        const double now = world.time.unscaledTime();
        if (endedAt < 0 && world.report.ended) {
            endedAt = now;
            ++(world.report.outcome == "victory" ? report.victories : report.gameOvers);
        }
        if (endedAt >= 0 && now - endedAt >= afterEnd) return;
        // With longestPlay at 240 the restart comes after 30 game seconds, and not at all if the
        // play has ended by then.
        if (!restarted && endedAt < 0 && now - start >= longestPlay / 8) {
            // As the pause panel's Restart does: the running scene again, from its start.
            restarted = true;
            ++report.restarts;
            world.report = RunReport{};
            app_.scenes().LoadNow(app_.scenes().activeScene());
            continue;
        }
        if (endedAt < 0 && now >= nextPause) {
            nextPause = now + pauseEvery;
            app_.input().InjectButton("Pause", true);
            Frame();
            app_.input().InjectButton("Pause", false);
            const bool paused = world.time.timeScale == 0;
            // This wait needs unscaled time, because a pause holds timeScale at 0.
            for (double until = world.time.unscaledTime() + pauseFor; world.time.unscaledTime() < until;) Frame();
            app_.input().InjectButton("Pause", true);
            Frame();
            app_.input().InjectButton("Pause", false);
            if (paused && world.time.timeScale != 0) ++report.pauses;
            continue;
        }
        Frame();
    }
}

Soak::Report Soak::Run(double minutes) {
    Report report;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::ratio<60>>(minutes);
    // The deadline is checked between plays, so the last one still runs to its own end.
    for (std::size_t i = 0; std::chrono::steady_clock::now() < until; ++i) {
        // With restartEvery at 4 this picks the plays at index 1, 5, 9 and so on; 0 turns restarts
        // off before the modulo could divide by it.
        const bool restart = restartEvery > 0 && i % static_cast<std::size_t>(restartEvery) == 1;
        Play(steps_[i % steps_.size()], restart, report);
    }
    report.rssEndKb = ResidentKb();
    return report;
}

}  // namespace dw
