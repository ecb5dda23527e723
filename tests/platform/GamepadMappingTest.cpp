#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/app/App.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

TEST(GamepadMappingTest, AMappingFileInTheDataFolderIsLoadedAtStart) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // A pad SDL knows nothing about, the kind a player fixes with a line from a mappings database.
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_JoystickGUID id = SDL_JoystickGetDeviceGUID(index);
    id.data[2] = id.data[3] = 0;  // mapping files leave out the name's checksum
    char guid[64];
    SDL_JoystickGetGUIDString(id, guid, sizeof guid);
    test::TempFolder data;
    std::ofstream(data / "gamecontrollerdb.txt")
        << std::string(guid) + ",Workshop Pad,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,platform:Linux,\n";

    AppOptions options;
    // A window's run: headless runs go without gamepads.
    options.frames = 1;
    options.dataDir = data.Path();
    options.contentDir = DEEPWAKE_CONTENT_DIR;
    auto app = std::make_unique<App>(options);
    EXPECT_TRUE(SDL_IsGameController(index));
    EXPECT_STREQ(SDL_GameControllerNameForIndex(index), "Workshop Pad");
    app.reset();
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace dw
