// Rasterises the game's SVG icon into the PNG sizes a desktop's icon theme
// wants: deepwake-icons ICON.svg OUT_FOLDER NAME SIZE... writes
// OUT_FOLDER/SIZExSIZE/NAME.png for every size.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Renders one SVG at several sizes and saves each as a PNG in a folder named after its size. main
// walks the size arguments and WritePng does the loading, folder creation and saving for one of
// them. The first failure ends the program with code 1, leaving the icons already written in
// place.
bool WritePng(const char* svg, int size, const std::filesystem::path& file) {
    SDL_RWops* in = SDL_RWFromFile(svg, "rb");
    if (!in) return false;
    SDL_Surface* picture = IMG_LoadSizedSVG_RW(in, size, size);
    // Closed before the result is checked, so the stream is released on failure too.
    SDL_RWclose(in);
    if (!picture) return false;
    std::filesystem::create_directories(file.parent_path());
    bool saved = IMG_SavePNG(picture, file.string().c_str()) == 0;
    SDL_FreeSurface(picture);
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: deepwake-icons ICON.svg OUT_FOLDER NAME SIZE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[2];
    for (int i = 4; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        std::string folder = std::to_string(size) + "x" + std::to_string(size);
        // With OUT_FOLDER "out", NAME "app" and size 48 the file is out/48x48/app.png. atoi gives
        // 0 for text without a leading number, which the size check refuses.
        if (size <= 0 || !WritePng(argv[1], size, out / folder / (std::string(argv[3]) + ".png"))) {
            std::fprintf(stderr, "deepwake-icons: cannot make the %s icon from %s: %s\n", argv[i], argv[1], SDL_GetError());
            return 1;
        }
    }
    return 0;
}
