/*
 * Draws a crate's collider with the software renderer and reads pixels back to see the debug
 * outline. A frame is captured before and after an F3 key press is pushed into SDL's queue, and
 * the same edge pixel is compared.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/Platform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"

namespace dw {
namespace {

// Looks one pixel to either side as well, since rounding may put a vertical edge in a neighbouring
// column.
bool GreenNear(const Screenshot& shot, int x, int y) {
    for (int dx = -1; dx <= 1; ++dx) {
        Pixel p = shot.At(x + dx, y);
        if (p.g > 200 && p.r < 120 && p.b < 150) return true;
    }
    return false;
}

TEST(PhysicsDebugViewTest, F3OutlinesTheColliders) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    World world;
    PlatformOptions options;
    options.softwareRenderer = true;
    options.vsync = false;
    Platform::Install(world, options);
    PhysicsWorld::Of(world);
    world.CreateObject("Camera")->AddComponent<Camera>()->orthographicSize = 3.6f;
    // Half the view's height is 3.6 units on 360 pixels, so a unit is 100 pixels. The centre is at
    // 640, 360, which puts the side edges at x 540 and 740.
    world.CreateObject("Crate")->AddComponent<BoxCollider2D>()->size = {2, 2};  // edges 100 pixels from the centre
    RenderSystem* render = world.GetSystem<RenderSystem>();
    auto draw = [&] {
        // The capture has to be requested before the frame that is to fill it.
        render->RequestCapture();
        world.Frame(1.0f / 60);
        return render->lastCapture();
    };
    EXPECT_FALSE(GreenNear(draw(), 740, 360));
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_F3;
    SDL_PushEvent(&e);
    Screenshot shot = draw();
    EXPECT_TRUE(render->debugDraw);
    EXPECT_TRUE(GreenNear(shot, 740, 360));
    EXPECT_TRUE(GreenNear(shot, 540, 300));
    // The middle of the crate stays clear: the collider is outlined, not filled.
    EXPECT_FALSE(GreenNear(shot, 640, 360));
}

}  // namespace
}  // namespace dw
