/*
 * Checks that a renderer told to skip unchanged frames presents one only when something on screen
 * differs from the frame before, and that lost windows, screenshots and switching the option off
 * still get drawn frames. The fixture sets up a camera and a canvas with one text label on a
 * headless platform. Tests that need a still screen run frames until one is skipped, make a single
 * change and ask whether the next frame was presented.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "support/HeadlessPlatform.hpp"

namespace dw {
namespace {

class UnchangedFrameTest : public ::testing::Test {
protected:
    UnchangedFrameTest() {
        platform.render->skipUnchanged = true;
        camera = platform.world.CreateObject("Camera")->AddComponent<Camera>();
        GameObject* canvas = platform.world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* o = platform.world.CreateObject("Label", canvas);
        o->AddComponent<RectTransform>()->sizeDelta = {300, 60};
        label = o->AddComponent<Text>();
        label->text = "Coins 200";
        // Events left in the queue by the setup could make a frame draw, as the exposed event does
        // in a test below, and upset what the tests expect.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Whether a frame of the world was drawn and shown.
    bool Shown() {
        platform.world.Frame(1.0f / 60);
        return platform.render->presented();
    }
    // A frame drawn like the one before it: from then on frames draw only when something changes.
    void Settle() {
        // Two drawn frames in a row are accepted; a third brings the count to 3 and fails.
        // ASSERT_LE returns from this function only, so the calling test runs on after a failure.
        int drawn = 0;
        while (Shown()) ASSERT_LE(++drawn, 2) << "a still screen drawn again and again";
    }

    test::HeadlessPlatform platform;
    Camera* camera = nullptr;
    Text* label = nullptr;
};

TEST_F(UnchangedFrameTest, AStillScreenIsDrawnOnlyWhenSomethingOnItChanges) {
    Settle();
    EXPECT_FALSE(Shown());
    label->text = "Coins 201";
    EXPECT_TRUE(Shown()) << "new words at the same place";
    Settle();
    camera->backgroundColor = Color::white();
    EXPECT_TRUE(Shown()) << "another colour";
    Settle();
    label->GetComponent<RectTransform>()->anchoredPosition = {10, 0};
    EXPECT_TRUE(Shown()) << "the words moved";
}

TEST_F(UnchangedFrameTest, TheWindowIsDrawnAgainWhenTheWindowSystemMayHaveLostIt) {
    Settle();
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Shown()) << "one drawn frame to see it unchanged again";
    EXPECT_FALSE(Shown());
}

TEST_F(UnchangedFrameTest, AScreenshotIsTakenOfAStillScreen) {
    Settle();
    // Draw() has to give a full picture although nothing changed since the last frame, which an
    // ordinary frame would skip.
    EXPECT_EQ(platform.Draw().width(), 1280);
    EXPECT_TRUE(platform.render->presented());
}

TEST_F(UnchangedFrameTest, EveryFrameIsDrawnWhenSkippingIsOff) {
    platform.render->skipUnchanged = false;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Shown()) << "frame " << i;
}

}  // namespace
}  // namespace dw
