/*
 * Runs a spinning object for 60 frames of 1/60 s, which must turn it by 100 degrees, then for as
 * many with time stopped, which must add nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "scenery/AutoRotate.hpp"

namespace dw {
namespace {

TEST(AutoRotateTest, TurnsWithScaledTimeOnly) {
    World world;
    GameObject* o = world.CreateObject("spinner");
    o->AddComponent<AutoRotate>();
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    EXPECT_NEAR(o->transform().rotation(), 100.0f, 0.01f);
    world.time.timeScale = 0;
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    EXPECT_NEAR(o->transform().rotation(), 100.0f, 0.01f);
}

}  // namespace
}  // namespace dw
