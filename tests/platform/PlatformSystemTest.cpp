/*
 * Drives the platform layer through SDL's event queue: a test pushes made-up key or window events,
 * runs a world frame of 1/60 s and reads the effect from the input, audio, render and display
 * objects. The fixture installs a windowed platform with the software renderer, while two tests
 * outside it build their own display or headless platform. An event must be pushed before the
 * frame that is meant to see it.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>

#include "engine/app/Application.hpp"
#include "engine/app/Platform.hpp"
#include "engine/app/PlatformSystem.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

// SDL copies the event into its queue, so the local one may go out of scope. Only the type and
// scancode are set: the key symbol, modifiers and repeat flag stay zero, and SDL's own keyboard
// state is not changed by a push.
void PushKey(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
}

void PushWindow(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    SDL_PushEvent(&e);
}

class PlatformSystemTest : public ::testing::Test {
protected:
    PlatformSystemTest() {
        // SDL reads these when its subsystems start, so they must be set before Install. The last
        // argument, 0, keeps a value the environment already has.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        PlatformOptions options;
        options.softwareRenderer = true;
        options.vsync = false;
        platform = &Platform::Install(world, options);
        // Drops the events queued while the window was being made, so each test starts from an
        // empty queue and sees its own events only.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void Frame() { world.Frame(1.0f / 60); }
    // Press and release go into separate frames, so the key is seen down for one frame and up in
    // the next.
    void Stroke(SDL_Scancode code) {
        PushKey(code, true);
        Frame();
        PushKey(code, false);
        Frame();
    }
    World world;
    PlatformSystem* platform = nullptr;
};

TEST_F(PlatformSystemTest, AnIdleWaitEndsAtOnceOnInputAndLeavesItForThePoll) {
    const auto now = std::chrono::steady_clock::now();
    EXPECT_FALSE(PlatformSystem::WaitForInput(now)) << "nothing came, and nothing is waited for";
    PushKey(SDL_SCANCODE_RETURN, true);
    // Were the wait blind to input, it would sleep out its ten seconds and report nothing came.
    EXPECT_TRUE(PlatformSystem::WaitForInput(now + std::chrono::seconds(10)));
    Frame();
    EXPECT_TRUE(world.GetSystem<InputSystem>()->GetKeyDown(Key::Return));
}

TEST(Window, APlayersWindowIsNeverSmallerThanItsTextCanBeRead) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    DisplayDef def;
    Display display(def);
    // Both sides are under the floor, so the window comes back as 960 by 540. The headless display
    // below is given the same 320 by 200 and keeps it.
    SDL_SetWindowSize(display.window(), 320, 200);
    EXPECT_EQ(display.windowSize(), Vector2(960, 540));
    def.headless = true;
    def.width = 320;
    def.height = 200;
    Display hidden(def);
    EXPECT_EQ(hidden.windowSize(), Vector2(320, 200)) << "tests and captures may draw small";
}

TEST_F(PlatformSystemTest, InstallGivesTheWorldItsSystems) {
    EXPECT_NE(world.GetSystem<InputSystem>(), nullptr);
    EXPECT_NE(world.GetSystem<RenderSystem>(), nullptr);
    EXPECT_NE(world.GetSystem<AudioSystem>(), nullptr);
    EXPECT_EQ(PlatformSystem::current(), platform);
    // The fixture's options name no size, so these are the defaults.
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_EQ(Screen::resolutionWidth(), 1280);
}

TEST_F(PlatformSystemTest, TheCloseButtonAndQuitEndTheLoop) {
    Frame();
    EXPECT_FALSE(world.quitRequested());
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    Frame();
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(PlatformSystemTest, ApplicationQuitReachesTheWorld) {
    // No frame is run here: the request shows on the world at once, while the close button above
    // needs a frame to poll its event.
    Application::Quit();
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(PlatformSystemTest, LosingFocusPausesTimeAndSoundUntilItComesBack) {
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    EXPECT_TRUE(platform->paused());
    EXPECT_TRUE(world.GetSystem<AudioSystem>()->paused());
    // While paused the wait hands out zero seconds, so a loop that passes them on to the world
    // does not advance its time.
    EXPECT_EQ(platform->WaitForNextFrame(), 0.0f);
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_FALSE(platform->paused());
    EXPECT_FALSE(world.GetSystem<AudioSystem>()->paused());

    // Set only after focus has come back, so the platform is running when the same event arrives
    // and has to stay so.
    platform->pauseOnFocusLoss = false;
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    EXPECT_FALSE(platform->paused());
}

TEST_F(PlatformSystemTest, TheTargetFrameRatePacesTheLoop) {
    Application::SetTargetFrameRate(50);
    // Its result is dropped, because the time before this call is not a paced frame.
    platform->WaitForNextFrame();
    float seconds = 0;
    for (int i = 0; i < 5; ++i) seconds += platform->WaitForNextFrame();
    // Five frames at 50 a second take 5 * 0.02 = 0.1 s, less a millisecond for rounding. There is
    // no upper bound, since a busy machine may take longer.
    EXPECT_GE(seconds, 5 * 0.02f - 1e-3f);
}

TEST_F(PlatformSystemTest, DeveloperKeysToggleDebugDrawingAndFullScreen) {
    RenderSystem* render = world.GetSystem<RenderSystem>();
    Stroke(SDL_SCANCODE_F3);
    EXPECT_TRUE(render->debugDraw);
    Stroke(SDL_SCANCODE_F3);
    EXPECT_FALSE(render->debugDraw);

    bool before = platform->display()->fullscreen();
    Stroke(SDL_SCANCODE_F11);
    EXPECT_NE(platform->display()->fullscreen(), before);
    // Alt enters the queue ahead of Return and is released after both of Return's frames, so the
    // press is seen with Alt held. This second toggle undoes the one by F11.
    PushKey(SDL_SCANCODE_LALT, true);
    Stroke(SDL_SCANCODE_RETURN);
    PushKey(SDL_SCANCODE_LALT, false);
    Frame();
    EXPECT_EQ(platform->display()->fullscreen(), before);
}

TEST_F(PlatformSystemTest, F12AndAScheduledFrameSaveScreenshots) {
    test::TempFolder folder;
    world.CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = {1, 0, 0, 1};
    platform->screenshotFolder = folder.Path();
    Stroke(SDL_SCANCODE_F12);
    Stroke(SDL_SCANCODE_F12);  // within the same second: it overwrote the first
    int saved = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) saved += entry.path().extension() == ".png";
    EXPECT_EQ(saved, 2);

    platform->ScreenshotAtFrame(folder / "at5.png", 5);
    while (world.time.frameCount() < 5) Frame();
    // Frames are numbered from 0, so a count of 5 means frames 0 to 4 are done. Frame 5 is the
    // next call, and only that one writes the file.
    EXPECT_FALSE(std::filesystem::exists(folder / "at5.png"));
    Frame();
    SDL_Surface* png = IMG_Load((folder / "at5.png").string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1280);
    SDL_FreeSurface(png);
}

TEST(PlatformInstallTest, HeadlessDrawsOnlyTheFramesItSaves) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    test::TempFolder folder;
    World world;
    PlatformOptions options;
    // Neither silence nor the software renderer is asked for: headless alone has to bring both.
    options.headless = true;
    PlatformSystem& platform = Platform::Install(world, options);
    EXPECT_TRUE(world.GetSystem<AudioSystem>()->silent());
    EXPECT_FALSE(world.GetSystem<RenderSystem>()->drawEveryFrame);
    EXPECT_EQ(platform.display()->rendererName(), "software");
    platform.ScreenshotAtFrame(folder / "last.png", 2);
    // These are frames 0, 1 and 2, so the last one is the scheduled frame.
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60);
    EXPECT_TRUE(std::filesystem::exists(folder / "last.png"));
}

}  // namespace
}  // namespace dw
