/*
 * Checks the project's scene order against the scene files on disk, and then opens every one of
 * those files in the game. For each scene a headless run writes a screenshot into a temporary
 * folder, and the picture is sampled to see that it is not mostly black. The files come from the
 * folder itself, so a scene left out of the order is still opened.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/Project.hpp"
#include "support/RunDeepwake.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

const std::filesystem::path kContent = DEEPWAKE_CONTENT_DIR;

bool Has(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

TEST(SceneListTest, TheBuildOrderHoldsTheGamesScenesAndNotTheDevelopmentOnes) {
    const std::vector<std::string> order = Project::Load(kContent).scenes;
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "Start");
    for (const char* game : {"Menu", "Playing Campaign", "Playing Endless", "Tutorial"}) EXPECT_TRUE(Has(order, game)) << game;
    for (const char* development : {"demo", "Sample"}) {
        EXPECT_FALSE(Has(order, development)) << development;
        // The file must still exist, or a scene that was renamed or deleted would pass as one left
        // out on purpose.
        EXPECT_TRUE(std::filesystem::exists(kContent / "scenes" / (std::string(development) + ".json"))) << development;
    }
}

std::vector<std::string> SceneFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "scenes")) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified; sorting keeps the test order steady.
    std::sort(names.begin(), names.end());
    return names;
}

class EveryScene : public ::testing::TestWithParam<std::string> {};

// Every scene, in the build order or only reachable with --scene, shows a picture.
TEST_P(EveryScene, OpensByNameAndDrawsMoreThanABlackScreen) {
    test::TempFolder folder;
    const std::string shot = (folder / "shot.png").string();
    test::RunOutput run = test::Deepwake("--headless --scene \"" + GetParam() + "\" --frames 30 --screenshot " + shot +
                                         " --data-dir " + (folder / "data").string());
    ASSERT_EQ(run.exitCode, 0);
    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, so the offsets
    // below hold whatever format the image loader chose.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    int lit = 0, samples = 0;
    for (int y = 0; y < rgba->h; y += 8) {
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        // One point in every 8 by 8 block is read. A point is lit when its channels add up to more
        // than 24: (8, 8, 8) is still dark, (9, 8, 8) is lit.
        for (int x = 0; x < rgba->w; x += 8, ++samples) lit += row[4 * x] + row[4 * x + 1] + row[4 * x + 2] > 24;
    }
    SDL_FreeSurface(rgba);
    EXPECT_GT(lit, samples / 2) << lit << " of " << samples << " points lit";
}

// Test names allow no spaces: "Playing Campaign" becomes "Playing_Campaign".
INSTANTIATE_TEST_SUITE_P(Content, EveryScene, ::testing::ValuesIn(SceneFiles()), [](const auto& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

}  // namespace
}  // namespace dw
