/*
 * Plays the chosen levels one after another, each in an App of its own, and lays their thumbnails
 * out in sheets. PlayLevel fills one row per level; main gathers the rows and hands them to
 * WriteSheet when the next level belongs to another sea, then once more at the end. Each level's
 * save data lives in a scratch folder under the output folder, removed after the last sheet.
 */
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ContentError.hpp"
#include "session/CampaignLevels.hpp"
#include "session/GlobalValue.hpp"
#include "tools/bot/Bot.hpp"
#include "tools/common/CommandLine.hpp"
#include "tools/contactsheet/ContactSheet.hpp"

namespace {

// Levels count from 1, so level 10 gives (10 - 1) / 10 = 0, the first sea, and level 11 gives 1,
// the second.
constexpr int kLevelsPerSheet = 10;  // one sheet per sea

// Three thumbnails a row, one row per level.
void WriteSheet(const std::vector<std::vector<dw::Screenshot>>& rows, const std::filesystem::path& file) {
    const int w = dw::ContactSheet::kThumbWidth, h = dw::ContactSheet::kThumbHeight;
    const int gap = 4;
    // A gap runs around and between the thumbnails: 3 * 320 + 4 * 4 = 976 wide, and for ten rows
    // 10 * 184 + 4 = 1844 high.
    int width = 3 * w + 4 * gap, height = static_cast<int>(rows.size()) * (h + gap) + gap;
    std::vector<dw::Pixel> pixels(static_cast<std::size_t>(width * height), dw::Pixel{24, 28, 36, 255});
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size() && c < 3; ++c) {
            const dw::Screenshot& t = rows[r][c];
            // The top-left corner of the cell: row 2, column 1 starts at x 328, y 372. Cells
            // without a shot keep the background colour.
            int ox = gap + static_cast<int>(c) * (w + gap), oy = gap + static_cast<int>(r) * (h + gap);
            for (int y = 0; y < t.height(); ++y) {
                for (int x = 0; x < t.width(); ++x) pixels[static_cast<std::size_t>((oy + y) * width + ox + x)] = t.At(x, y);
            }
        }
    }
    dw::Screenshot(width, height, std::move(pixels)).SavePng(file);
}

int PlayLevel(int level, const std::filesystem::path& folder, std::vector<dw::Screenshot>& row) {
    dw::AppOptions options;
    options.headless = true;
    options.contentDir = DEEPWAKE_CONTENT_DIR;
    // A folder per level, so what one play saves does not carry over into the next.
    options.dataDir = folder / ".data" / std::to_string(level);
    options.scene = "Playing Campaign";
    options.seed = 7;
    // Set before the App is built, so the number is in place by the time the scene starts.
    dw::GlobalValue::levelPlaying = level;
    dw::App app(options);
    app.world().AddSystem<dw::Bot>(app.world(), app.input());
    auto& sheet = app.world().AddSystem<dw::ContactSheet>(app.world(), folder, level);
    int code = app.Run();
    // A copy, because the sheet belongs to the App's world, which ends with this function.
    row = sheet.thumbnails();
    return code;
}

}  // namespace

// deepwake-contactsheet FOLDER [LEVEL...]: the bot plays every campaign level
// (or the numbered ones) headless; three shots of each (start, middle,
// finale) go into FOLDER as level_NN_K_name.png, and one sheet per sea of
// all its levels' shots as sheet_sea_S.png.
int main(int argc, char** argv) {
    CLI::App cli{"The bot plays campaign levels headless; three shots of each and a sheet per sea go into FOLDER"};
    std::filesystem::path folder;
    std::vector<int> levels;
    // Counted before parsing, since the check on LEVEL needs the highest number.
    const int count = dw::CampaignLevels::Count(DEEPWAKE_CONTENT_DIR);
    cli.add_option("FOLDER", folder, "Where the shots and sheets go (made when missing)")->required();
    cli.add_option("LEVEL", levels, "Levels to play (default: every one)")->check(CLI::Range(1, std::max(1, count)));
    if (std::optional<int> exit = tools::ParseOrExit(cli, argc, argv)) return *exit;
    if (levels.empty()) {
        for (int l = 1; l <= count; ++l) levels.push_back(l);
    }
    try {
        std::filesystem::create_directories(folder);
        std::vector<std::vector<dw::Screenshot>> rows;
        int sheetOf = (levels.front() - 1) / kLevelsPerSheet;
        for (int level : levels) {
            if ((level - 1) / kLevelsPerSheet != sheetOf && !rows.empty()) {
                WriteSheet(rows, folder / ("sheet_sea_" + std::to_string(sheetOf + 1) + ".png"));
                rows.clear();
            }
            sheetOf = (level - 1) / kLevelsPerSheet;
            // The row is added first and filled in place by PlayLevel, so a play that ends early
            // still has its row, with fewer shots.
            rows.emplace_back();
            PlayLevel(level, folder, rows.back());
        }
        // The last sea has no later level to set off its sheet, so it is written here.
        if (!rows.empty()) WriteSheet(rows, folder / ("sheet_sea_" + std::to_string(sheetOf + 1) + ".png"));
        std::filesystem::remove_all(folder / ".data");
    } catch (const dw::ContentError& e) {
        std::fprintf(stderr, "contactsheet: broken content: %s\n", e.what());
        // Broken content exits with 3 and other errors with 1; 2 is what ParseOrExit returns for a
        // bad command line.
        return 3;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contactsheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
