// deepwake-soak MINUTES DATA_DIR [CONTENT_DIR]: the bot plays the whole game in turn for MINUTES
// (tools/soak builds this with the sanitizers and runs it).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "tools/bot/Bot.hpp"
#include "tools/common/CommandLine.hpp"
#include "tools/endurance/Soak.hpp"

// Parsing fills the options before the App is built from them, and the bot joins the world before
// the soak runs its first frame. The exit code is 0 after a full run, 1 when an exception stopped
// it, or whatever the command line parser asked for.
int main(int argc, char** argv) {
    CLI::App cli{"The bot plays the whole game in turn for MINUTES (tools/soak runs this in the sanitizer build)"};
    double minutes = 0;
    dw::AppOptions options;
    // Set before parsing, so that it stays in force when CONTENT_DIR is left out.
    options.contentDir = DEEPWAKE_CONTENT_DIR;
    cli.add_option("MINUTES", minutes, "How long to play, above 0 and at most a day")
        ->required()
        ->check(CLI::Range(1e-6, 24.0 * 60));
    cli.add_option("DATA_DIR", options.dataDir, "The store and logs of the soak")->required();
    cli.add_option("CONTENT_DIR", options.contentDir, "The content to play (default: the sources')")
        ->check(CLI::ExistingDirectory);
    if (std::optional<int> exit = tools::ParseOrExit(cli, argc, argv)) return *exit;
    try {
        options.headless = true;
        dw::App app(options);
        app.world().AddSystem<dw::Bot>(app.world(), app.input());
        dw::Log::SetQuiet(true);
        const dw::Soak::Report r = dw::Soak(app).Run(minutes);
        std::printf(
            "SOAK minutes=%g plays=%d victories=%d gameovers=%d pauses=%d restarts=%d rss_start_kb=%ld rss_end_kb=%ld\n",
            minutes, r.plays, r.victories, r.gameOvers, r.pauses, r.restarts, r.rssStartKb, r.rssEndKb);
        // The App is destroyed on leaving the try block, after this flush, so the result line is
        // already out if the shutdown itself fails.
        std::fflush(stdout);
    } catch (const std::exception& e) {
        dw::Log::Error(std::string("soak stopped: ") + e.what());
        return 1;
    }
    return 0;
}
