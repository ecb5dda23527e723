/*
 * Runs the demo scene from its project files without a window and checks what it holds, how it
 * steers and what it renders. The platform goes into the world first, then the scene is built and
 * its roots awakened. After that the frames share one clock, so the steering frames also count
 * towards the bolt's timing.
 */
#include <gtest/gtest.h>

#include "engine/app/Platform.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Project.hpp"
#include "engine/data/SceneLoader.hpp"
#include "engine/data/TemplateLibrary.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/platform/AssetFolder.hpp"
#include "engine/render/LightningBolt.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"

namespace dw {
namespace {

// The demo scene as shipped: it loads, runs, draws, and the submarine answers the axes.
TEST(DemoSceneTest, LoadsRunsAndSteers) {
    // The final 0 keeps a driver already set in the environment. It has to be set before SDL
    // starts its video.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    World world;
    PlatformOptions options;
    options.headless = true;
    Platform::Install(world, options);
    Project project = Project::Load(AssetFolder::root());
    TemplateLibrary templates(world, project);
    for (GameObject* root : SceneLoader(world, project, templates).Build("scenes/demo.json")) world.Awaken(*root);

    EXPECT_GE(world.FindObjectsOfType<SpriteRenderer>().size(), 15u);
    EXPECT_EQ(world.FindObjectsOfType<Button>().size(), 4u);
    GameObject* sub = world.Find("Sub");
    ASSERT_NE(sub, nullptr);
    float startX = sub->transform().position().x;
    InputSystem* input = world.GetSystem<InputSystem>();
    // The injected value holds through the 60 frames until ClearInjection, giving 3 units/s for 1
    // s.
    input->InjectAxis("Horizontal", 1);
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    EXPECT_NEAR(sub->transform().position().x - startX, 3, 0.1f) << "3 units per second for a second";

    input->ClearInjection();
    // 60 + 30 frames at 1/60 s make 1.5 s; changing either loop shifts the bolt check.
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60);  // to just after the second bolt at 1.5 s
    RenderSystem* render = world.GetSystem<RenderSystem>();
    // Only a request: the next frame makes the capture, so lastCapture is read after it.
    render->RequestScreenshot(std::filesystem::path(DEEPWAKE_TEST_BINARY_DIR) / "demo.png");
    world.Frame(1.0f / 60);
    const Screenshot& shot = render->lastCapture();
    ASSERT_EQ(shot.width(), 1280);
    EXPECT_GT(render->stats().sprites, 15);
    EXPECT_GE(render->stats().texts, 8);
    EXPECT_TRUE(world.Find("Bolt")->GetComponent<LightningBolt>()->showing()) << "it fires every 1.5 s from the start";
}

}  // namespace
}  // namespace dw
