// deepwake-soak MINUTES DATA_DIR [CONTENT_DIR]: the bot plays the whole game in turn for MINUTES
// (tools/soak builds this with the sanitizers and runs it).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "tools/bot/Bot.hpp"
#include "tools/endurance/Soak.hpp"

// Checks the arguments, sets up a headless app with the bot added as a system of its world, and
// prints the soak's tally as one line of key=value pairs. The bot has to be added before Run,
// which steps the world from its first play on. The exit code is 2 for bad arguments, 1 when an
// exception stops the soak and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: deepwake-soak MINUTES DATA_DIR [CONTENT_DIR]\n");
        return 2;
    }
    char* end = nullptr;
    const double minutes = std::strtod(argv[1], &end);
    // The range test is negated so that "nan", which strtod accepts, is refused too. An empty
    // argument parses as 0 and fails the same test.
    if (*end != '\0' || !(minutes > 0 && minutes <= 24 * 60)) {
        std::fprintf(stderr, "MINUTES: expected a number of minutes above 0 and at most a day, got %s\n", argv[1]);
        return 2;
    }
    try {
        dw::AppOptions options;
        options.headless = true;
        options.dataDir = argv[2];
        options.contentDir = argc > 3 ? argv[3] : DEEPWAKE_CONTENT_DIR;
        dw::App app(options);
        app.world().AddSystem<dw::Bot>(app.world(), app.input());
        dw::Log::SetQuiet(true);
        const dw::Soak::Report r = dw::Soak(app).Run(minutes);
        std::printf(
            "SOAK minutes=%g plays=%d victories=%d gameovers=%d pauses=%d restarts=%d rss_start_kb=%ld rss_end_kb=%ld\n",
            minutes, r.plays, r.victories, r.gameOvers, r.pauses, r.restarts, r.rssStartKb, r.rssEndKb);
        std::fflush(stdout);
    } catch (const std::exception& e) {
        dw::Log::Error(std::string("soak stopped: ") + e.what());
        return 1;
    }
    return 0;
}
