/*
 * Switches scenes in a running world in three ways: at once, at the end of a frame, and with the
 * file read in the background. Scenes writes two good scene files and a broken one and adds the
 * manager to the world as a system, so World::Frame drives the waiting loads. The tests look
 * objects up by name to see which scene is in place, and check that a failed load leaves the old
 * one standing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/ContentFolder.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/data/SceneManager.hpp"
#include "engine/data/TemplateLibrary.hpp"

namespace dw {
namespace {

// Keeps itself across scene loads when told to.
class Keeper : public Behaviour {
public:
    bool keep = false;
    static void Reflect(TypeBuilder<Keeper>& t) { t.Field("keep", &Keeper::keep); }
    // The field must be filled from the file before Awake runs, or keep would still be false here.
    void Awake() override {
        if (keep) world().DontDestroyOnLoad(gameObject());
    }
};
DW_COMPONENT(Keeper);

// The file is read on another thread: frames go on until it is (or a generous limit).
template <class Done>
void FramesUntil(World& world, Done done) {
    // Gives up quietly after 5000 frames, at least five seconds of sleep, so callers must check
    // the condition again afterwards.
    for (int i = 0; i < 5000 && !done(); ++i) {
        world.Frame(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

struct Scenes {
    ContentFolder content;
    Project project;
    World world;
    TemplateLibrary templates{world, project};
    // Refers to the manager owned by the world, so it is declared after it.
    SceneManager& scenes;
    Scenes() : project(content.LoadProject()), scenes(world.AddSystem<SceneManager>(world, project, templates)) {
        content.Write("scenes/First.json", R"({"objects": [{"name": "one"},
            {"name": "holder", "components": [{"type": "Keeper", "keep": true}]}]})");
        content.Write("scenes/Second.json", R"({"objects": [{"name": "two"}]})");
        content.Write("scenes/Broken.json", R"({"objects": [{"name": "three", "layer": "Nowhere"}]})");
    }
};

TEST(SceneManagerTest, LoadsReplaceTheSceneButKeepPersistentObjects) {
    Scenes s;
    s.scenes.LoadNow("First");
    EXPECT_EQ(s.scenes.activeSceneIndex(), 0);
    EXPECT_NE(s.world.Find("one"), nullptr);
    // Index 1 is "Second", as index 0 was "First" above.
    s.scenes.LoadScene(1);
    EXPECT_NE(s.world.Find("one"), nullptr) << "a load waits for the end of the frame";
    s.world.Frame(0.01f);
    EXPECT_EQ(s.scenes.activeScene(), "Second");
    EXPECT_EQ(s.world.Find("one"), nullptr);
    EXPECT_NE(s.world.Find("two"), nullptr);
    // The holder came with "First" and outlives it because its Keeper asked for that in Awake.
    EXPECT_NE(s.world.Find("holder"), nullptr);
}

TEST(SceneManagerTest, ABrokenSceneKeepsTheCurrentOne) {
    Scenes s;
    s.scenes.LoadNow("Second");
    // LoadNow throws to its caller. The LoadScene calls below fail inside Frame, which must not
    // throw, and leave their text in lastError.
    EXPECT_THROW(s.scenes.LoadNow("Broken"), ContentError);
    s.scenes.LoadScene("Broken");
    s.world.Frame(0.01f);
    s.scenes.LoadScene("../project");
    s.world.Frame(0.01f);
    // Beyond the project's scene list: a bad index is an error like a bad name.
    s.scenes.LoadScene(7);
    s.world.Frame(0.01f);
    EXPECT_EQ(s.scenes.activeScene(), "Second");
    EXPECT_NE(s.world.Find("two"), nullptr);
    EXPECT_EQ(s.world.Find("three"), nullptr);
    EXPECT_FALSE(s.scenes.lastError().empty());
}

TEST(SceneManagerTest, BackgroundLoadReportsProgressAndWaitsForActivation) {
    Scenes s;
    s.scenes.LoadNow("First");
    AsyncSceneLoad& load = s.scenes.LoadSceneAsync("Second");
    // Set before the first frame runs; otherwise the scene could be swapped in as soon as the file
    // is read.
    load.allowSceneActivation = false;
    FramesUntil(s.world, [&] { return load.progress() >= 0.9f; });
    // Progress stops at 0.9 while activation is held back; the last tenth is the swap itself.
    EXPECT_FLOAT_EQ(load.progress(), 0.9f);
    EXPECT_FALSE(load.isDone());
    EXPECT_NE(s.world.Find("one"), nullptr);
    load.allowSceneActivation = true;
    s.world.Frame(0.01f);
    EXPECT_TRUE(load.isDone());
    EXPECT_FLOAT_EQ(load.progress(), 1);
    EXPECT_NE(s.world.Find("two"), nullptr);
    EXPECT_EQ(s.world.Find("one"), nullptr);
}

TEST(SceneManagerTest, BackgroundLoadOfABrokenSceneEndsWithAnError) {
    Scenes s;
    s.scenes.LoadNow("Second");
    AsyncSceneLoad& load = s.scenes.LoadSceneAsync("Broken");
    FramesUntil(s.world, [&] { return load.isDone(); });
    EXPECT_TRUE(load.isDone());
    // An error found in the background names the file and the place just as a direct load does.
    EXPECT_NE(load.error().find("scenes/Broken.json: /objects/0/layer"), std::string::npos) << load.error();
    EXPECT_NE(s.world.Find("two"), nullptr);
}

}  // namespace
}  // namespace dw
