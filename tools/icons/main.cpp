// Rasterises the game's SVG icon into the PNG sizes a desktop's icon theme
// wants: deepwake-icons ICON.svg OUT_FOLDER NAME SIZE... writes
// OUT_FOLDER/SIZExSIZE/NAME.png for every size.
#include <CLI/CLI.hpp>
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/common/CommandLine.hpp"

namespace {

// Draws the SVG afresh at the wanted size instead of scaling a finished picture. Returns false
// when the icon can't be opened, drawn or saved, and leaves the reason to SDL_GetError, which main
// prints.
bool WritePng(const char* svg, int size, const std::filesystem::path& file) {
    SDL_RWops* in = SDL_RWFromFile(svg, "rb");
    if (!in) return false;
    SDL_Surface* picture = IMG_LoadSizedSVG_RW(in, size, size);
    // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here, before the check on the
    // picture, to cover both outcomes.
    SDL_RWclose(in);
    if (!picture) return false;
    std::filesystem::create_directories(file.parent_path());
    // The result is kept in a variable so that the surface is freed whether or not saving worked.
    bool saved = IMG_SavePNG(picture, file.string().c_str()) == 0;
    SDL_FreeSurface(picture);
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Rasterises the icon into the hicolor theme's sizes: OUT_FOLDER/NxN/NAME.png"};
    std::string icon, name;
    std::filesystem::path out;
    std::vector<int> sizes;
    cli.add_option("ICON", icon, "The SVG icon")->required()->check(CLI::ExistingFile);
    cli.add_option("OUT_FOLDER", out, "Where the size folders go")->required();
    cli.add_option("NAME", name, "The PNG files' name, without .png")->required();
    cli.add_option("SIZE", sizes, "Sizes in pixels")->required()->check(CLI::Range(1, 4096));
    if (std::optional<int> exit = tools::ParseOrExit(cli, argc, argv)) return *exit;
    // Stops at the first size that fails; the sizes before it stay on disk. Size 48 goes to
    // OUT_FOLDER/48x48/NAME.png.
    for (int size : sizes) {
        std::string folder = std::to_string(size) + "x" + std::to_string(size);
        if (!WritePng(icon.c_str(), size, out / folder / (name + ".png"))) {
            std::fprintf(stderr, "deepwake-icons: cannot make the %d icon from %s: %s\n", size, icon.c_str(), SDL_GetError());
            return 1;
        }
    }
    return 0;
}
