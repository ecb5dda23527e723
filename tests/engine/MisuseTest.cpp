/*
 * Feeds engine calls arguments that break their contract: circular parents, NaN and infinite
 * numbers, a negative radius, waking a live object. One table serves two kinds of build. With
 * DEEPWAKE_ASSERTS the call must end the process with the misuse message; without it the call must
 * return and leave the state that the degraded check describes. Each case gets a new Scene, so
 * damage cannot carry over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/World.hpp"
#include "engine/data/Project.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace dw {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A world with physics and one object, for misusing engine calls on.
struct Scene {
    // Declared before world, so it is destroyed after it.
    Project project;
    World world;
    GameObject* object;
    GameObject* child;
    Scene() {
        PhysicsWorld::Install(world, project);
        object = world.CreateObject("Object");
        child = world.CreateObject("Child", object);
    }
};

struct Misuse {
    // Doubles as the test name, so it may hold letters, digits and underscores only.
    const char* name;
    std::function<void(Scene&)> call;
    // What the call leaves when asserts are compiled out: the contract's degraded answer.
    std::function<bool(Scene&)> degraded;
};
void PrintTo(const Misuse& c, std::ostream* os) { *os << c.name; }

class EngineMisuse : public ::testing::TestWithParam<Misuse> {};

TEST_P(EngineMisuse, StopsWithAssertsAndDegradesWithout) {
#ifdef DEEPWAKE_ASSERTS
    // This style runs the test binary afresh for the child process instead of going on from a bare
    // fork, which matters once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The scene is built inside the statement and so lives in the child process. The text is
    // matched against what the child writes to stderr.
    EXPECT_DEATH(
        {
            Scene s;
            GetParam().call(s);
        },
        "engine call misused");
#else
    Scene s;
    GetParam().call(s);
    EXPECT_TRUE(GetParam().degraded(s));
#endif
}

// Setters are expected to keep the old value: a parent that was null stays null, and a finite
// position stays finite. A degraded check that just returns true asks no more than that the call
// comes back.
const Misuse kMisuses[] = {
    {"ParentUnderItsOwnChild", [](Scene& s) { s.object->transform().SetParent(&s.child->transform()); },
     [](Scene& s) { return s.object->transform().parent() == nullptr; }},
    {"ParentUnderItself", [](Scene& s) { s.object->transform().SetParent(&s.object->transform()); },
     [](Scene& s) { return s.object->transform().parent() == nullptr; }},
    {"NaNPosition", [](Scene& s) { s.object->transform().SetPosition({kNaN, 0}); },
     [](Scene& s) { return s.object->transform().position().IsFinite(); }},
    {"InfiniteLocalScale", [](Scene& s) { s.object->transform().SetLocalScale({kInf, 1, 1}); },
     [](Scene& s) { return s.object->transform().localScale().IsFinite(); }},
    {"NaNRotation", [](Scene& s) { s.object->transform().SetLocalRotation(kNaN); },
     [](Scene& s) { return std::isfinite(s.object->transform().rotation()); }},
    {"NaNVelocity",
     [](Scene& s) { s.object->AddComponent<Rigidbody2D>()->SetVelocity({0, kNaN}); },
     [](Scene& s) { return s.object->GetComponent<Rigidbody2D>()->velocity().IsFinite(); }},
    {"RayFromNaN", [](Scene& s) { Physics2D::Raycast(s.world, {kNaN, 0}, {1, 0}); }, [](Scene&) { return true; }},
    {"CircleCastWithANegativeRadius", [](Scene& s) { Physics2D::CircleCast(s.world, {0, 0}, -1, {1, 0}); },
     [](Scene&) { return true; }},
    {"OverlapOfAnInfiniteCircle",
     [](Scene& s) { Physics2D::OverlapCircle(s.world, {0, 0}, kInf); },
     [](Scene&) { return true; }},
    {"OverlapOfABoxTurnedNaNDegrees",
     [](Scene& s) { Physics2D::OverlapBox(s.world, {0, 0}, {1, 1}, kNaN); },
     [](Scene&) { return true; }},
    {"AwakeningALiveObject", [](Scene& s) { s.world.Awaken(*s.object); }, [](Scene&) { return true; }},
    {"InjectingANaNAxis",
     [](Scene& s) { InputSystem(s.world, InputBindings::Defaults(), false).InjectAxis("Horizontal", kNaN); },
     [](Scene&) { return true; }},
};

INSTANTIATE_TEST_SUITE_P(Calls, EngineMisuse, ::testing::ValuesIn(kMisuses),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
