// Level 1 played headless by the bot, from load to the finish gate, several
// times: simulated seconds per wall second on one core.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "flow/GlobalValue.hpp"
#include "tools/bot/Bot.hpp"

namespace {

struct Run {
    double gameSeconds;
    double wallSeconds;
    std::string outcome;
};

Run PlayOnce(int level) {
    dw::AppOptions options;
    options.headless = true;
    options.contentDir = DEEPWAKE_CONTENT_DIR;
    options.dataDir = std::filesystem::temp_directory_path() / "deepwake-level-bench";
    options.scene = "Playing Campaign";
    dw::GlobalValue::levelPlaying = level;
    auto start = std::chrono::steady_clock::now();
    dw::App app(options);
    app.world().AddSystem<dw::Bot>(app.world(), app.input());
    app.Run();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {app.world().time.time(), wall, app.world().report.outcome};
}

}  // namespace

int main(int argc, char** argv) {
    dw::Log::SetQuiet(true);
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<double> speedups;
    for (int i = 0; i < runs; ++i) {
        Run r = PlayOnce(1);
        speedups.push_back(r.gameSeconds / r.wallSeconds);
        std::printf("run %d: outcome=%s game_seconds=%.2f wall_ms=%.1f speedup=%.0f\n", i + 1, r.outcome.c_str(),
                    r.gameSeconds, r.wallSeconds * 1000, speedups.back());
    }
    std::sort(speedups.begin(), speedups.end());
    std::printf("RESULT impl=deepwake bench=level speedup=%.0f\n", speedups[speedups.size() / 2]);
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "deepwake-level-bench");
    return 0;
}
