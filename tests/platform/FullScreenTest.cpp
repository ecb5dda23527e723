#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "support/Shell.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceFree>;

SDL_Color At(SDL_Surface* s, int x, int y) {
    Uint32 pixel = 0;
    std::memcpy(&pixel, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    SDL_Color c{};
    SDL_GetRGBA(pixel, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool Drawn(SDL_Color c) { return c.a == 255 && c.r + c.g + c.b > 30; }
bool Bar(SDL_Color c) { return c.a == 255 && c.r + c.g + c.b == 0; }

struct ScreenCase {
    const char* name;
    int width, height;
    int bar;  // rows of black above and below the view
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class FullScreenTest : public ::testing::TestWithParam<ScreenCase> {};

// The game in full screen on an X server of its own (no window manager, as
// on a bare session), its last frame saved: the view fills the screen's width
// and sits centred between equal bars.
TEST_P(FullScreenTest, TheViewCoversTheScreenLetterboxedAndCentred) {
    const ScreenCase& c = GetParam();
    test::TempFolder folder;
    const std::string shot = (folder / "shot.png").string();
    // A real display loads the system's graphics drivers, which keep memory past their unloading (a sanitizer
    // build would report it as the program's leak).
    std::string command = "env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 " +
                          std::to_string(c.width) + "x" +
                          std::to_string(c.height) + "x24' " + DEEPWAKE_APP_PATH +
                          " --fullscreen --level 1 --frames 8 --data-dir " + (folder / "data").string() +
                          " --screenshot " + shot;
    test::ShellOutput run = test::Shell(command);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::string& out = run.out;

    Picture picture(IMG_Load(shot.c_str()));
    ASSERT_TRUE(picture) << out;
    ASSERT_EQ(picture->w, c.width);
    ASSERT_EQ(picture->h, c.height);
    SDL_Surface* s = picture.get();
    for (int x = 0; x < c.width; x += c.width / 16) {
        for (int y = c.bar + 2; y < c.height - c.bar - 2; y += c.height / 16) {
            EXPECT_TRUE(Drawn(At(s, x, y))) << "nothing drawn at " << x << ", " << y;
        }
        EXPECT_TRUE(Drawn(At(s, x, c.bar + 2)) && Drawn(At(s, x, c.height - c.bar - 3))) << "view edge at x " << x;
        if (c.bar > 0) {
            EXPECT_TRUE(Bar(At(s, x, c.bar - 3)) && Bar(At(s, x, c.height - c.bar + 2))) << "bars at x " << x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FullScreenTest,
                         ::testing::Values(ScreenCase{"Wide1920x1080", 1920, 1080, 0},
                                           ScreenCase{"Tall1600x1200", 1600, 1200, 150}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
