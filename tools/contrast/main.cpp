/*
 * Builds one headless game per level, adds the bot and the probe to its world, runs it and hands
 * the probe's findings back to main. main walks the levels in groups of ten, one group a sea, and
 * folds the findings into one worst case per kind before it prints that sea's rows. Findings that
 * fall short are also kept as text lines and printed after the last sea, so the table stays in one
 * piece. An exception ends the run with exit code 3, apart from the 1 that means poor contrast.
 */
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ContentError.hpp"
#include "session/CampaignLevels.hpp"
#include "session/GlobalValue.hpp"
#include "tools/bot/Bot.hpp"
#include "tools/common/CommandLine.hpp"
#include "tools/contrast/ContrastProbe.hpp"

// deepwake-contrast: lets the bot play every level of the campaign and
// measures, on screenshots of the play, how well the hazards, the pickups and
// the empty star slots stand out from that sea's backdrop; prints the lowest
// ratio of each per sea and exits 1 when one is under 3:1.
namespace {

constexpr int kLevelsPerSea = 10;
const char* const kSeas[] = {"Sunlit Shallows", "Coral Gardens", "Frozen Trench", "Ember Vents", "The Abyss"};

// The seed and the shot times are fixed, so a level is shot under the same settings on each run.
// The last shot, at 28 s, falls inside the 30 s the game is given. The probe is a system of the
// app's world, so its findings are returned by value, as a copy that outlives the app.
std::vector<dw::ContrastProbe::Finding> Measure(int level, const std::filesystem::path& content) {
    dw::AppOptions options;
    options.headless = true;
    options.contentDir = content;
    options.dataDir = std::filesystem::temp_directory_path() / ("deepwake-contrast-" + std::to_string(level));
    options.scene = "Playing Campaign";
    options.seed = 7;
    options.seconds = 30;
    dw::GlobalValue::levelPlaying = level;
    dw::App app(options);
    app.world().AddSystem<dw::Bot>(app.world(), app.input());
    auto& probe = app.world().AddSystem<dw::ContrastProbe>(app.world(), std::vector<double>{3, 8, 13, 18, 23, 28});
    app.Run();
    std::filesystem::remove_all(options.dataDir);
    return probe.findings();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"How well the hazards, the pickups and the empty star slots stand out from each sea, on screenshots"};
    std::filesystem::path content = DEEPWAKE_CONTENT_DIR;
    cli.add_option("--content", content, "The content folder to play")->check(CLI::ExistingDirectory);
    if (std::optional<int> exit = tools::ParseOrExit(cli, argc, argv)) return *exit;
    try {
        bool enough = true;
        std::vector<std::string> under;
        std::printf("%-16s %-10s %6s %6s  %s\n", "sea", "kind", "lowest", "under3", "lowest one");
        const int levels = dw::CampaignLevels::Count(content);
        for (int first = 1; first <= levels; first += kLevelsPerSea) {
            // Counts from 0: first = 11 gives sea 1, the second name in kSeas. A campaign longer
            // than the list of names still gets rows, under a general label.
            const int sea = (first - 1) / kLevelsPerSea;
            const char* seaName = sea < static_cast<int>(std::size(kSeas)) ? kSeas[sea] : "beyond the seas";
            struct Worst {
                // Starts far up so that the first measured ratio takes its place.
                double ratio = 1e9;
                std::string name;
                int under = 0, measured = 0;
            };
            std::map<std::string, Worst> byKind;
            for (int level = first; level < first + kLevelsPerSea && level <= levels; ++level) {
                for (const dw::ContrastProbe::Finding& f : Measure(level, content)) {
                    // A finding without pixels has nothing to judge. It is skipped before byKind
                    // is touched, so a kind with nothing measured in this sea gets no row.
                    if (f.result.pixels == 0) continue;
                    Worst& w = byKind[f.kind];
                    ++w.measured;
                    if (!f.result.enough()) {
                        ++w.under;
                        char line[160];
                        std::snprintf(line, sizeof line, "  %s, level %d, %s: %.2f", f.kind.c_str(), level, f.name.c_str(),
                                      f.result.ratio);
                        under.emplace_back(line);
                    }
                    if (f.result.ratio < w.ratio) {
                        w.ratio = f.result.ratio;
                        w.name = f.name + " (level " + std::to_string(level) + ")";
                    }
                }
            }
            for (const auto& [kind, w] : byKind) {
                std::printf("%-16s %-10s %6.2f %3d/%-3d %s\n", seaName, kind.c_str(), w.ratio, w.under, w.measured,
                            w.name.c_str());
                // One short finding in one sea is enough to turn the exit code to 1, and later
                // seas can't turn it back.
                enough = enough && w.under == 0;
            }
        }
        if (!under.empty()) std::printf("under 3:1:\n");
        for (const std::string& line : under) std::printf("%s\n", line.c_str());
        return enough ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "deepwake-contrast: %s\n", e.what());
        return 3;
    }
}
