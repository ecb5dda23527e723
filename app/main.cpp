#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/GameMode.hpp"
#include "app/HelpText.hpp"
#include "engine/app/App.hpp"
#include "engine/core/Calendar.hpp"
#include "engine/core/ExitCode.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/data/Strings.hpp"
#include "engine/input/InputRecording.hpp"
#include "engine/data/TemplateLibrary.hpp"
#include "engine/platform/ContentLookup.hpp"
#include "engine/render/RasterCache.hpp"
#include "engine/store/DataFolder.hpp"
#include "session/CampaignLevels.hpp"
#include "session/CharacterHolder.hpp"
#include "session/DailyChallenge.hpp"
#include "session/GameSettings.hpp"
#include "session/GlobalValue.hpp"
#include "tools/bot/Bot.hpp"
#include "tools/bot/MenuPilot.hpp"
#include "tools/common/CommandLine.hpp"

namespace {

constexpr int kBadCommandLine = dw::ExitCode::kBadCommandLine;
constexpr int kBrokenContent = dw::ExitCode::kBrokenContent;
constexpr const char* kCampaignScene = "Playing Campaign";
constexpr const char* kEndlessScene = "Playing Endless";
constexpr double kMaxRunSeconds = 24 * 60 * 60;  // the longest run --seconds or --frames may ask for, in game time
constexpr std::int64_t kMaxRunFrames = static_cast<std::int64_t>(kMaxRunSeconds) * 60;
constexpr double kFrameSeconds = 1.0 / 60;  // a headless frame, the shortest run

// --seconds: a finite number from one frame to a day (NaN fails every comparison, so it is tested as a range);
// less than a frame ran no frame at all and still printed a result.
std::string NotARunLength(std::string& text) {
    char* end = nullptr;
    errno = 0;
    const double seconds = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || errno == ERANGE || !(seconds >= kFrameSeconds && seconds <= kMaxRunSeconds))
        return "expected seconds from one frame (1/60) to " + std::to_string(static_cast<int>(kMaxRunSeconds)) + ", got " + text;
    return {};
}

// Whole numbers in plain decimal: the conversion would read "010" as octal, "0x10" as hex and "-1" as the largest seed.
std::string NotADecimal(std::string& text, bool negativeAllowed) {
    const std::size_t digits = negativeAllowed && text.starts_with('-') ? 1 : 0;
    if (text.size() == digits || text.find_first_not_of("0123456789", digits) != std::string::npos)
        return std::string("expected a whole number") + (negativeAllowed ? "" : " from 0") + ", got \"" + text + "\"";
    // Leading zeros go, so the conversion after this check reads it as the decimal it is.
    const std::size_t first = std::min(text.find_first_not_of('0', digits), text.size() - 1);
    text.erase(digits, first - digits);
    return {};
}

std::string NotASeed(std::string& text) {
    if (std::string problem = NotADecimal(text, false); !problem.empty()) return problem;
    errno = 0;
    std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return "expected a seed of at most " + std::to_string(UINT64_MAX) + ", got " + text;
    return {};
}

// An empty name from an unset shell variable must not quietly mean the default (for --data-dir, the player's own saves).
std::string Empty(std::string& text) { return text.empty() ? "expected a name, got an empty one" : std::string(); }

// The data folder is made here, so a file in its place or a path that cannot be a folder is the command line's fault.
std::string NotADataFolder(std::string& text) {
    if (text.empty()) return Empty(text);
    const std::filesystem::path path(text);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) return text + " is a file, not a folder";
    if (!std::filesystem::exists(status)) std::filesystem::create_directories(path, error);
    if (error) return "cannot use " + text + " as the data folder: " + error.message();
    return {};
}

// A file the run writes at its end must be writable before the run starts, not found unwritable after it.
std::string NotWritable(std::string& text) {
    const std::filesystem::path path(text);
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) return text + " is a folder";
    const bool existed = std::filesystem::exists(path, ignored);
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) return "cannot write " + text + ": " + std::strerror(errno);
    std::fclose(file);
    if (!existed) std::filesystem::remove(path, ignored);
    return {};
}

// A file the run writes, by the flag that names it.
struct Output {
    const char* flag;
    std::filesystem::path file;
};

std::filesystem::path Resolved(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(file, error);
    return error ? file : resolved;
}

// An output must be neither one of the game's own files nor another output's: the later write would replace it.
std::string OutputClash(const std::filesystem::path& dataDir, const std::vector<Output>& outputs) {
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const Output& output = outputs[i];
        if (output.file.empty()) continue;
        if (const std::string problem = dw::DataFolder::OutputProblem(dataDir, output.file); !problem.empty())
            return std::string(output.flag) + ": " + output.file.string() + problem + "; give another name";
        for (std::size_t j = i + 1; j < outputs.size(); ++j) {
            if (!outputs[j].file.empty() && Resolved(outputs[j].file) == Resolved(output.file))
                return std::string(output.flag) + " and " + outputs[j].flag + " name the same file " + output.file.string();
        }
    }
    return {};
}

// "-headless" would read as the short flags -h -e -a ..., the first of them asking for help: a typo that exits 0.
std::string OneDashLongFlag(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.size() > 2 && arg[0] == '-' && arg[1] != '-' && !std::isdigit(static_cast<unsigned char>(arg[1])))
            return std::string(arg);
    }
    return {};
}

std::string KnownRenderer(std::string& text) {
    return dw::RendererChoice::Parse(text) ? std::string() : "expected auto, software or accelerated, got \"" + text + "\"";
}

// Levels are the templates the content has, so the range follows the content.
std::string LevelOutsideTheCampaign(int level, int count) {
    if (level >= 1 && level <= count) return {};
    if (count == 0) return "there are no campaign levels in this content";
    return "no campaign level " + std::to_string(level) + " (levels 1 to " + std::to_string(count) + ")";
}

// What the command line asks beyond the engine's own options.
struct GameOptions {
    std::optional<int> level;
    bool bot = false;
    bool human = false;
    bool takeContinues = false;
    std::string input = "pad";  // the bot's hands: "pad" (menus by pad, play by the named inputs) or "touch"
    bool dev = false;
    std::filesystem::path record;
    std::filesystem::path replay;
    std::optional<std::string> language;
    std::optional<std::string> daily;
};

// A replay's stored values must be ones the game itself stores: a flag 0 or 1, no submarine (0) or one of the
// content's (99 or -5 played on as if a submarine had been picked).
void CheckStoredValues(dw::World& world, const dw::InputRecording& replay, const std::filesystem::path& file) {
    std::vector<int> submarines{0};
    try {
        if (auto* holder = world.templates ? world.templates->Get("character_holder").GetComponent<dw::CharacterHolder>() : nullptr) {
            for (const auto& submarine : holder->Characters)
                if (submarine) submarines.push_back(dw::CharacterHolder::IdentityOf(*submarine));
        }
    } catch (const dw::ContentError&) {
        // Content without a holder has no submarines to pick.
    }
    for (const auto& entry : replay.header.stored) {
        const std::string at = "line 1/stored/" + entry.first;
        const int value = entry.second;
        if (entry.first == dw::GlobalValue::GemsKey) {
            if (value < 0) throw dw::ContentError(file.string(), at, "expected a gem count from 0, got " + std::to_string(value));
        } else if (entry.first != "CharacterPicked") {
            if (value != 0 && value != 1) throw dw::ContentError(file.string(), at, "expected 0 or 1, got " + std::to_string(value));
        } else if (std::find(submarines.begin(), submarines.end(), value) == submarines.end()) {
            throw dw::ContentError(file.string(), at, "expected 0 or the identity of one of the game's submarines, got " +
                                                          std::to_string(value));
        }
    }
}

int Play(dw::AppOptions options, const GameOptions& game) {
    std::optional<dw::InputRecording> replay;
    if (!game.replay.empty()) {
        replay = dw::InputRecording::Load(game.replay);
        const std::string problem =
            LevelOutsideTheCampaign(replay->header.level, dw::CampaignLevels::Count(options.contentDir));
        if (!problem.empty()) throw dw::ContentError(game.replay.string(), "line 1/level", problem);
        for (const auto& entry : replay->header.stored) {
            if (!dw::GlobalValue::ShapesPlay(entry.first))
                throw dw::ContentError(game.replay.string(), "line 1/stored/" + entry.first, "not a stored value that shapes a play");
        }
        if (!replay->header.daily.empty() && !dw::CalendarDate::Parse(replay->header.daily))
            throw dw::ContentError(game.replay.string(), "line 1/daily", "expected a day as YYYY-MM-DD");
        options.seed = replay->header.seed;
        options.scene = replay->header.scene;
        dw::GlobalValue::levelPlaying = replay->header.level;
        dw::DailyChallenge::day = replay->header.daily;
    } else if (game.daily) {
        dw::DailyChallenge::day = *game.daily;
        options.scene = kEndlessScene;
    } else if (game.level) {
        dw::GlobalValue::levelPlaying = *game.level;
        if (options.scene.empty()) options.scene = kCampaignScene;
    }
    options.fixedFrames = replay.has_value() || !game.record.empty();
    dw::GameMode::developerShortcuts = game.dev;
#ifdef __EMSCRIPTEN__
    // The browser runs the frames once main has given the page back: the app must outlive this call.
    static std::unique_ptr<dw::App> kept;
    kept = std::make_unique<dw::App>(options);
    dw::App& app = *kept;
#else
    dw::App app(options);
#endif
    dw::GameSettings::ChooseLanguage(game.language, options.contentDir);
    // A replay plays with the assists and the stored state it was recorded with (the
    // submarine, the tutorials seen), a recording keeps the assists it starts with,
    // and neither touches the stored settings.
    if (replay) {
        CheckStoredValues(app.world(), *replay, game.replay);
        dw::GameSettings::HoldAssists(dw::GameSettings::Assists{
            replay->header.gameSpeed, replay->header.invincible, static_cast<dw::GameSettings::ShootMode>(replay->header.shooting)});
        dw::GlobalValue::HoldForThisRun(replay->header.stored);
    } else if (!game.record.empty()) {
        dw::GameSettings::HoldAssists(
            dw::GameSettings::Assists{dw::GameSettings::GameSpeed(), dw::GameSettings::Invincible(), dw::GameSettings::Shooting()});
    }
    // The player's settings; a --fullscreen on the command line wins over the stored window mode.
    dw::GameSettings::Apply(app.world(), !options.headless && !options.fullscreen);
    // Full screen by its keys is the player's choice as much as by the settings toggle.
    dw::GameSettings::FollowFullScreenKeys(app.platform());
    if (replay) app.Replay(std::move(*replay));
    if (game.bot) {
        const dw::BotSkill skill = game.human ? dw::BotSkill::Human(options.seed) : dw::BotSkill{};
        const bool touch = game.input == "touch";
        app.world().AddSystem<dw::Bot>(app.world(), app.input(), skill, touch);
        auto& pilot = app.world().AddSystem<dw::MenuPilot>(app.world(), app.input(),
                                                           options.plays.value_or(options.headless ? 1 : 0), touch);
        pilot.takeContinues = game.takeContinues;
    }
    if (!game.record.empty()) {
        dw::InputRecording::Header header;
        header.level = dw::GlobalValue::levelPlaying;
        header.gameSpeed = dw::GameSettings::GameSpeed();
        header.invincible = dw::GameSettings::Invincible();
        header.shooting = static_cast<int>(dw::GameSettings::Shooting());
        header.stored = dw::GlobalValue::PlayShaping();
        header.daily = dw::DailyChallenge::day;
        app.Record(game.record, std::move(header));
    }
    return app.Run();
}

}  // namespace

int main(int argc, char** argv) {
    dw::AppOptions options;
    GameOptions game;
    options.contentDir = dw::ContentLookup::Find(dw::ContentLookup::ProgramFolder()).value_or(std::filesystem::path());
    CLI::App cli{"Deepwake: a submarine side-scroller"};
    cli.get_formatter()->column_width(22);
    cli.footer([&options] { return dw::HelpText::Footer(options.contentDir); });
    const std::string play = "Play", runs = "Runs and recordings", files = "Files", other = "Other";
    cli.set_help_flag();  // added again below, so that it lists last

    const CLI::Validator number([](std::string& text) { return NotADecimal(text, true); }, "N");
    const CLI::Validator named(Empty, "NAME");
    auto* level = cli.add_option("--level", game.level, "Play this campaign level (from 1)")
                      ->transform(number)
                      ->option_text("N")
                      ->group(play);
    auto* scene = cli.add_option("--scene", options.scene, "Start in this scene (see Scenes below)")
                      ->check(named)
                      ->excludes(level)
                      ->option_text("NAME")
                      ->group(play);
    const CLI::Validator day(
        [](std::string& text) {
            return dw::CalendarDate::Parse(text) ? std::string() : "expected a day as YYYY-MM-DD, got " + text;
        },
        "DAY");
    auto* daily = cli.add_option("--daily", game.daily, "Play that day's daily challenge (YYYY-MM-DD)")
                      ->check(day)
                      ->excludes(level)
                      ->excludes(scene)
                      ->option_text("DAY")
                      ->group(play);
    cli.add_flag("--fullscreen", options.fullscreen, "Start in full screen")->group(play);
    const CLI::Validator spoken(
        [](std::string& code) {
            // A browser's or a system's code (de-DE, pt_BR.UTF-8) stands for the language the game has for it.
            const std::optional<std::string> language = dw::Strings::Match(code);
            if (!language) return "no language \"" + code + "\" (en, de, es, fr or pt-BR)";
            code = *language;
            return std::string();
        },
        "CODE");
    cli.add_option("--language", game.language, "Play in this language for this run (en, de, ...)")
        ->transform(spoken)
        ->option_text("CODE")
        ->group(play);
    std::string renderer = "auto";
    cli.add_option("--renderer", renderer, "auto (default), software or accelerated")
        ->check(CLI::Validator(KnownRenderer, "MODE"))
        ->option_text("MODE")
        ->group(play);
    auto* bot = cli.add_flag("--bot", game.bot, "Let the bot play")->group(play);
    cli.add_flag("--human", game.human, "The bot plays as a person might (with --bot)")
        ->needs(bot)
        ->option_text(" ")
        ->group(play);
    cli.add_flag("--take-continues", game.takeContinues, "The bot buys a lost play's continue when the gems cover it")
        ->needs(bot)
        ->option_text(" ")
        ->group(play);
    cli.add_option("--input", game.input, "The bot's hands: pad, or touch (fingers on the controls)")
        ->check(CLI::IsMember({"pad", "touch"}))
        ->needs(bot)
        ->option_text("HANDS")
        ->group(play);

    cli.add_flag("--headless", options.headless, "No window or sound; frames as fast as they go")->group(runs);
    auto* frames = cli.add_option("--frames", options.frames, "Stop after N frames")
                       ->transform(number)
                       ->check(CLI::Range(std::int64_t{1}, kMaxRunFrames))
                       ->option_text("N")
                       ->group(runs);
    cli.add_option("--seconds", options.seconds, "Stop after S seconds of frame time")
        ->check(CLI::Validator(NotARunLength, "S"))
        ->excludes(frames)
        ->option_text("S")
        ->group(runs);
    cli.add_option("--plays", options.plays, "Stop 5 s after the N-th play ends (headless: 1)")
        ->transform(number)
        ->check(CLI::Range(1, std::numeric_limits<int>::max()))
        ->option_text("N")
        ->group(runs);
    auto* seed = cli.add_option("--seed", options.seed, "Seed of the random source")
                     ->transform(CLI::Validator(NotASeed, "S"))
                     ->option_text("S")
                     ->group(runs);
    auto* record = cli.add_option("--record", game.record, "Save this run's inputs to FILE")
                       ->check(CLI::Validator(NotWritable, "FILE"))
                       ->option_text("FILE")
                       ->group(runs);
    cli.add_option("--replay", game.replay, "Play FILE's inputs back (its seed, scene, level)")
        ->check(CLI::ExistingFile)
        ->excludes(record)
        ->excludes(seed)
        ->excludes(scene)
        ->excludes(level)
        ->excludes(daily)
        ->excludes(bot)
        ->option_text("FILE")
        ->group(runs);
    cli.add_option("--screenshot", options.screenshot, "Save the last frame as a PNG (with --frames)")
        ->check(CLI::Validator(NotWritable, "FILE"))
        ->needs(frames)
        ->option_text("FILE")
        ->group(runs);
    cli.add_option("--trace", options.trace, "Write the drawn camera and submarine per frame")
        ->check(CLI::Validator(NotWritable, "FILE"))
        ->option_text("FILE")
        ->group(runs);

    cli.add_option("--data-dir", options.dataDir, "Saves, settings and the log (see Files below)")
        ->check(CLI::Validator(NotADataFolder, "DIR"))
        ->option_text("DIR")
        ->group(files);
    cli.add_option("--content-dir", options.contentDir, "The game's content (default: beside the program)")
        ->check(CLI::ExistingDirectory)
        ->option_text("DIR")
        ->group(files);
    cli.add_flag("--dev", game.dev, "Developer keys: Ctrl+U opens all levels, Ctrl+R wipes")->group(other);
    cli.set_help_flag("-h,--help", "Print this help and exit")->group(other);
    cli.set_version_flag("--version", std::string("deepwake ") + DEEPWAKE_VERSION, "Print the version and exit")->group(other);
    if (const std::string typo = OneDashLongFlag(argc, argv); !typo.empty()) {
        std::fprintf(stderr, "%s: long flags take two dashes (-%s)\nRun with --help for more information.\n", typo.c_str(),
                     typo.c_str());
        return kBadCommandLine;
    }
    if (std::optional<int> exit = tools::ParseOrExit(cli, argc, argv)) return *exit;
    options.renderer = *dw::RendererChoice::Parse(renderer);
    // A player's window starts with the art its last start drew; headless runs (tests, tools) leave the cache alone.
    if (!options.headless) options.rasterCache = dw::RasterCache::DefaultFolder();
    if (options.contentDir.empty()) {
        std::string looked;
        for (const auto& at : dw::ContentLookup::Candidates(dw::ContentLookup::ProgramFolder())) looked += "\n  " + at.string();
        dw::Log::Error("no game content beside the program; looked in:" + looked + "\ngive its folder with --content-dir");
        return kBrokenContent;
    }
    // Checked once the data folder is known: --record progress.db used to overwrite the player's saves.
    if (options.dataDir.empty()) options.dataDir = dw::DataFolder::Default();
    const std::filesystem::path& dataDir = options.dataDir;
    const std::string clash =
        OutputClash(dataDir, {{"--record", game.record}, {"--screenshot", options.screenshot}, {"--trace", options.trace}});
    if (!clash.empty()) {
        std::fprintf(stderr, "%s\n", clash.c_str());
        return kBadCommandLine;
    }
    if (game.level) {
        const std::string problem = LevelOutsideTheCampaign(*game.level, dw::CampaignLevels::Count(options.contentDir));
        if (!problem.empty()) {
            std::string message = "--level: " + problem;
            if (const std::string gap = dw::CampaignLevels::Gap(options.contentDir); !gap.empty()) message += " (" + gap + ")";
            std::fprintf(stderr, "%s\n", message.c_str());
            return kBadCommandLine;
        }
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
