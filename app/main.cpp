#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <optional>

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/input/InputRecording.hpp"
#include "flow/GlobalValue.hpp"
#include "tools/bot/Bot.hpp"

namespace {

constexpr int kBadCommandLine = 2;
constexpr int kBrokenContent = 3;
constexpr const char* kCampaignScene = "Playing Campaign";

// What the command line asks beyond the engine's own options.
struct GameOptions {
    std::optional<int> level;
    bool bot = false;
    std::filesystem::path record;
    std::filesystem::path replay;
};

int Play(dw::AppOptions options, const GameOptions& game) {
    std::optional<dw::InputRecording> replay;
    if (!game.replay.empty()) {
        replay = dw::InputRecording::Load(game.replay);
        options.seed = replay->header.seed;
        options.scene = replay->header.scene;
        dw::GlobalValue::levelPlaying = replay->header.level;
    } else if (game.level) {
        dw::GlobalValue::levelPlaying = *game.level;
        if (options.scene.empty()) options.scene = kCampaignScene;
    }
    options.fixedFrames = replay.has_value() || !game.record.empty();
    dw::App app(options);
    if (replay) app.Replay(std::move(*replay));
    if (game.bot) app.world().AddSystem<dw::Bot>(app.world(), app.input());
    if (!game.record.empty()) app.Record(game.record, dw::GlobalValue::levelPlaying);
    return app.Run();
}

}  // namespace

int main(int argc, char** argv) {
    dw::AppOptions options;
    GameOptions game;
    options.contentDir = DEEPWAKE_CONTENT_DIR;
    CLI::App cli{"Deepwake: a submarine side-scroller"};
    cli.set_version_flag("--version", std::string("deepwake ") + DEEPWAKE_VERSION);
    cli.add_flag("--headless", options.headless, "Run without a window or sound, as fast as possible");
    auto* frames = cli.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--seconds", options.seconds, "Stop after S seconds of frame time")
        ->check(CLI::PositiveNumber)
        ->excludes(frames);
    auto* seed = cli.add_option("--seed", options.seed, "Seed of the random source");
    cli.add_option("--data-dir", options.dataDir, "Folder for saved progress and the log");
    cli.add_option("--content-dir", options.contentDir, "Folder of the game's content")->check(CLI::ExistingDirectory);
    auto* scene = cli.add_option("--scene", options.scene, "Start scene (default: the first of the build list)");
    auto* level = cli.add_option("--level", game.level, "Play this campaign level")->check(CLI::Range(1, 50));
    cli.add_flag("--bot", game.bot, "Let the bot play");
    auto* record = cli.add_option("--record", game.record, "Save this run's inputs to FILE");
    cli.add_option("--replay", game.replay, "Play the inputs of FILE back (its seed, scene and level)")
        ->check(CLI::ExistingFile)
        ->excludes(record)
        ->excludes(seed)
        ->excludes(scene)
        ->excludes(level);
    cli.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame (with --frames)")->needs(frames);
    cli.add_flag("--fullscreen", options.fullscreen, "Start in full screen");
    cli.add_option("--trace", options.trace, "Write the drawn camera and submarine of every frame to FILE");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return kBadCommandLine;
    }
    try {
        return Play(options, game);
    } catch (const dw::ContentError& e) {
        dw::Log::Error(std::string("broken content: ") + e.what());
        return kBrokenContent;
    } catch (const std::exception& e) {
        dw::Log::Error(std::string("deepwake stopped: ") + e.what());
        return 1;
    }
}
