#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

#include "engine/core/Log.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/platform/App.hpp"

namespace {

constexpr int kBadCommandLine = 2;
constexpr int kBrokenContent = 3;

}  // namespace

int main(int argc, char** argv) {
    dw::AppOptions options;
    options.contentDir = DEEPWAKE_CONTENT_DIR;
    CLI::App cli{"Deepwake: a submarine side-scroller"};
    cli.set_version_flag("--version", std::string("deepwake ") + DEEPWAKE_VERSION);
    cli.add_flag("--headless", options.headless, "Run without a window or sound, as fast as possible");
    auto* frames = cli.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--seconds", options.seconds, "Stop after S seconds of frame time")
        ->check(CLI::PositiveNumber)
        ->excludes(frames);
    cli.add_option("--seed", options.seed, "Seed of the random source");
    cli.add_option("--data-dir", options.dataDir, "Folder for saved progress and the log");
    cli.add_option("--content-dir", options.contentDir, "Folder of the game's content")->check(CLI::ExistingDirectory);
    cli.add_option("--scene", options.scene, "Start scene (default: the first of the build list)");
    cli.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame (with --frames)")->needs(frames);
    cli.add_flag("--fullscreen", options.fullscreen, "Start in full screen");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return kBadCommandLine;
    }
    try {
        dw::App app(options);
        return app.Run();
    } catch (const dw::ContentError& e) {
        dw::Log::Error(std::string("broken content: ") + e.what());
        return kBrokenContent;
    } catch (const std::exception& e) {
        dw::Log::Error(std::string("deepwake stopped: ") + e.what());
        return 1;
    }
}
