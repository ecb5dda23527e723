/*
 * Steps a World frame by frame to check scenery that scrolls, rides the camera, turns or removes
 * itself. Each test starts from a fresh fixture with a camera tagged as the main one, places its
 * objects, runs frames of a sixtieth of a second and reads texture offsets, transforms or
 * references. Parallax needs one frame at the starting place before its target moves, as travel is
 * measured from there.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "scenery/AutoDestroy.hpp"
#include "scenery/AutoRotate.hpp"
#include "scenery/ParallaxBackground.hpp"
#include "scenery/RideCamera.hpp"

namespace dw {
namespace {

struct Scenery : ::testing::Test {
    World world;
    Camera* camera = nullptr;
    Scenery() {
        GameObject* eye = world.CreateObject("Main Camera");
        eye->tag = "MainCamera";
        camera = eye->AddComponent<Camera>();
    }
    // Rounds to whole frames, so that float error just under a whole count does not lose one: 0.95
    // gives about 57.5, cut to 57.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) world.Frame(1.0f / 60);
    }
    // Staged objects let the layers be listed before Awaken starts the component. Place the camera
    // before calling this: the closing frame fixes the point that travel is measured from.
    ParallaxBackground* Backdrop(std::vector<float> speeds) {
        GameObject* o = world.CreateStagedObject("Backdrop");
        auto* parallax = o->AddComponent<ParallaxBackground>();
        for (float speed : speeds) {
            auto* layer = world.CreateStagedObject("Layer", o)->AddComponent<SpriteRenderer>();
            parallax->Backgrounds.push_back({layer, speed});
        }
        world.Awaken(*o);
        world.Frame(1.0f / 60);
        return parallax;
    }
};

// The offset is travelled times speedBG with whole pictures dropped and the sign kept: 30 * 0.05 =
// 1.5 gives 0.5, and -25 * 0.05 = -1.25 gives -0.25.
struct OffsetCase {
    const char* name;
    float travelled;
    float speedBG;
    float offset;
};
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

// Scenery is already a Test, so this adds just the parameter interface; TestWithParam would bring
// a second Test base.
struct Offsets : Scenery, ::testing::WithParamInterface<OffsetCase> {};

TEST_P(Offsets, TheCamerasTravelScrollsEachLayerByItsOwnRate) {
    const OffsetCase& c = GetParam();
    camera->transform().SetPosition({3, 1, -10});
    ParallaxBackground* p = Backdrop({c.speedBG, 2 * c.speedBG});
    // The height changes as well, so a vertical scroll would show.
    camera->transform().SetPosition({3 + c.travelled, -2, -10});
    world.Frame(1.0f / 60);
    EXPECT_NEAR(p->Backgrounds[0].Background->textureOffset.x, c.offset, 1e-5f);
    EXPECT_NEAR(p->Backgrounds[1].Background->textureOffset.x,
                ParallaxBackground::OffsetFor(c.travelled, 2 * c.speedBG), 1e-5f);
    EXPECT_FLOAT_EQ(p->Backgrounds[0].Background->textureOffset.y, 0) << "the vertical offset stays";
    EXPECT_EQ(p->Backgrounds[0].Background->transform().position(), Vector3()) << "layers do not move";
}

const OffsetCase kOffsets[] = {
    {"TenUnitsAtAFiftiethIsHalfAPicture", 10, 0.05f, 0.5f},
    {"ThirtyUnitsWrapsToHalfAgain", 30, 0.05f, 0.5f},
    {"LeftOfTheStartIsNegative", -25, 0.05f, -0.25f},
    {"ARateOfZeroNeverScrolls", 40, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(ParallaxBackground, Offsets, ::testing::ValuesIn(kOffsets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scenery, AParallaxTargetOtherThanTheCameraDrivesIt) {
    GameObject* sub = world.CreateObject("Sub");
    GameObject* o = world.CreateStagedObject("Backdrop");
    auto* parallax = o->AddComponent<ParallaxBackground>();
    auto* layer = world.CreateStagedObject("Layer", o)->AddComponent<SpriteRenderer>();
    parallax->Backgrounds.push_back({layer, 0.1f});
    parallax->target = &sub->transform();
    world.Awaken(*o);
    world.Frame(1.0f / 60);
    // At 0.1 the camera's 50 units would scroll five whole pictures, an offset near 0, while the
    // Sub's 2 units give 0.2.
    camera->transform().SetPosition({50, 0, -10});
    sub->transform().SetPosition({2, 0});
    world.Frame(1.0f / 60);
    EXPECT_NEAR(layer->textureOffset.x, 0.2f, 1e-5f);
}

TEST_F(Scenery, ABackdropRidesTheCameraKeepingItsLocalPlacement) {
    GameObject* o = world.CreateObject("Backdrop");
    o->transform().SetPosition({100, 0, 10});
    o->AddComponent<RideCamera>();
    world.Frame(1.0f / 60);
    EXPECT_EQ(o->transform().parent(), &camera->transform());
    camera->transform().SetPosition({7, 1, -10});
    // Local (100, 0, 10) plus the camera's (7, 1, -10).
    EXPECT_EQ(o->transform().position(), Vector3(107, 1, 0));
}

TEST_F(Scenery, AutoRotateTurnsInScaledTime) {
    auto* spin = world.CreateObject("Spin")->AddComponent<AutoRotate>();
    Seconds(1);
    EXPECT_NEAR(spin->transform().rotation(), 100, 0.01f);
    world.time.timeScale = 0;
    Seconds(1);
    EXPECT_NEAR(spin->transform().rotation(), 100, 0.01f);
}

// 57 frames pass, then 6 more, so the object must go between 0.95 and 1.05 seconds. The Ref turns
// false once it is gone.
TEST_F(Scenery, AutoDestroyRemovesItsObjectAfterItsTime) {
    Ref<GameObject> o = world.CreateObject("Puff");
    o->AddComponent<AutoDestroy>();
    Seconds(0.95f);
    EXPECT_TRUE(o);
    Seconds(0.1f);
    EXPECT_FALSE(o);
}

}  // namespace
}  // namespace dw
