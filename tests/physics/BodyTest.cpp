/*
 * Checks how rigid bodies move, rest and react to changes made between steps. Each test builds its
 * objects, advances the scene by fixed steps where motion matters, then reads positions from the
 * transforms and contact counts from ContactLog. A step is 0.02 s, so 50 steps make one second,
 * and the expected numbers follow from that. Settled positions are compared with a tolerance,
 * while several checks on bodies that must not move compare exactly.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.hpp"
#include "engine/data/Project.hpp"

namespace dw::test {
namespace {

constexpr float kGravity = -10;

// A floor whose top is at y = 0.
GameObject* Floor(PhysicsScene& scene) {
    // The centre at -0.5 plus half the height of 1 puts the top at 0, so a crate of size 1 comes
    // to rest with its centre at 0.5.
    GameObject* floor = scene.Object("Floor", {0, -0.5f});
    scene.AddBox(floor, {40, 1});
    floor->AddComponent<ContactLog>();
    return floor;
}

TEST(BodyTest, ADynamicBodyFallsAndLandsOnTheFloor) {
    PhysicsScene scene({0, kGravity});
    GameObject* floor = Floor(scene);
    ContactLog* crate = scene.Thing("Crate", {0, 3}, Body::Dynamic, false, Shape::Box);
    // After 0.2 s of free fall the speed is about 10 * 0.2 = 2 and the drop about 0.2, still far
    // above the floor.
    scene.Step(10);
    EXPECT_LT(crate->transform().position().y, 3.0f);
    EXPECT_LT(crate->GetComponent<Rigidbody2D>()->velocity().y, -1.0f);
    // The 2.5 units down to the resting height take about 0.7 s, so 3 s in total leaves ample time
    // to settle.
    scene.Step(140);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate->GetComponent<Rigidbody2D>()->velocity().y, 0.0f, 0.05f);
    // Enter counts the landing once, not once per step, although the crate then lies on the floor
    // for many steps.
    EXPECT_EQ(crate->collisionEnter, 1);
    EXPECT_EQ(floor->GetComponent<ContactLog>()->collisionEnter, 1);
}

TEST(BodyTest, AKinematicBodyIgnoresGravityAndMovesByItsVelocity) {
    PhysicsScene scene({0, kGravity});
    Floor(scene);
    ContactLog* lift = scene.Thing("Lift", {0, 3}, Body::Kinematic, false, Shape::Box);
    scene.Step(25);
    EXPECT_EQ(lift->transform().position().y, 3.0f);
    lift->GetComponent<Rigidbody2D>()->SetVelocity({2, 0});
    // 25 steps of 0.02 s at 2 units per second make 1 unit.
    scene.Step(25);
    EXPECT_NEAR(lift->transform().position().x, 1.0f, 1e-4f);
    EXPECT_EQ(lift->transform().position().y, 3.0f);
}

TEST(BodyTest, SwitchingKinematicAndDynamicAtRunTimeHoldsAndReleases) {
    PhysicsScene scene({0, kGravity});
    Floor(scene);
    ContactLog* jelly = scene.Thing("Jelly", {0, 3}, Body::Kinematic, false);
    auto* rb = jelly->GetComponent<Rigidbody2D>();
    scene.Step(20);
    EXPECT_EQ(jelly->transform().position().y, 3.0f);
    rb->bodyType = RigidbodyType2D::Dynamic;  // released
    // 0.4 s of falling drops it about 0.8, from 3 to about 2.2, so it is still in the air when it
    // is held again.
    scene.Step(20);
    float released = jelly->transform().position().y;
    EXPECT_LT(released, 2.5f);
    rb->bodyType = RigidbodyType2D::Kinematic;  // held again, still moving at its velocity
    // The fall has left it about 4 units per second downwards. Without this reset the kinematic
    // body would coast on, about 1.6 units in the next 20 steps.
    rb->SetVelocity({0, 0});
    scene.Step(20);
    EXPECT_NEAR(jelly->transform().position().y, released, 1e-5f);
    rb->bodyType = RigidbodyType2D::Dynamic;
    scene.Step(150);
    EXPECT_NEAR(jelly->transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(jelly->collisionEnter, 1);
}

TEST(BodyTest, BodySettingsTakeEffect) {
    PhysicsScene scene({0, kGravity});
    ContactLog* floater = scene.Thing("Floater", {0, 0}, Body::Dynamic, false);
    ContactLog* heavy = scene.Thing("Heavy", {5, 0}, Body::Dynamic, false);
    // The three bodies stand 5 units apart so that they cannot touch and disturb each other's
    // motion.
    ContactLog* post = scene.Thing("Post", {10, 0}, Body::Static, false);
    floater->GetComponent<Rigidbody2D>()->gravityScale = 0;
    heavy->GetComponent<Rigidbody2D>()->gravityScale = 2;
    post->GetComponent<Rigidbody2D>()->SetVelocity({3, 3});
    scene.Step(50);
    EXPECT_EQ(floater->transform().position().y, 0.0f);
    EXPECT_NEAR(heavy->transform().position().y, 0.5f * 2 * kGravity, 0.5f);  // about 2 g t^2 / 2 after 1 s
    EXPECT_EQ(post->transform().position().x, 10.0f);
    // A static body reports zero velocity even though one was set on it.
    EXPECT_EQ(post->GetComponent<Rigidbody2D>()->velocity(), Vector2::zero());
}

TEST(BodyTest, MovingTheTransformByCodeMovesTheBody) {
    PhysicsScene scene({0, kGravity});
    Floor(scene);
    ContactLog* crate = scene.Thing("Crate", {0, 0.5f}, Body::Dynamic, false, Shape::Box);
    scene.Step(20);  // resting
    crate->transform().SetPosition({7, 4});
    // The step must take the position written to the transform rather than overwrite it with the
    // body's old resting place. One step of falling costs only about 0.004 units, well inside the
    // tolerance below.
    scene.Step();
    Vector3 at = crate->transform().position();
    EXPECT_NEAR(at.x, 7.0f, 1e-4f);
    EXPECT_NEAR(at.y, 4.0f, 0.05f);  // one step of falling from the new place
    scene.Step(150);
    EXPECT_NEAR(crate->transform().position().x, 7.0f, 1e-3f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
}

TEST(BodyTest, ColliderFieldsAndLayersChangedAtRunTimeTakeEffect) {
    Project project;
    project.layers = {"Default", "Ghost"};
    project.SetLayersCollide(0, 1, false);
    PhysicsScene scene({0, kGravity});
    PhysicsWorld::Install(scene.world, project);
    GameObject* floor = Floor(scene);
    ContactLog* crate = scene.Thing("Crate", {0, 0.5f}, Body::Dynamic, false, Shape::Box);
    scene.Step(10);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    floor->GetComponent<BoxCollider2D>()->isTrigger = true;  // the floor no longer holds anything
    // With nothing to hold it the crate sinks about 0.2 in these ten steps, from 0.5 to just under
    // 0.3.
    scene.Step(10);
    EXPECT_LT(crate->transform().position().y, 0.3f);
    EXPECT_EQ(crate->enter, 1);  // and now reports the crate passing through it
    // The floor is made solid again so that only the layer set below can explain the crate falling
    // through.
    floor->GetComponent<BoxCollider2D>()->isTrigger = false;
    crate->transform().SetPosition({0, 3});
    // Clears the speed gained while sinking, so the second fall starts from rest.
    crate->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    crate->gameObject().layer = 1;  // a layer that ignores the floor's
    // 1.2 s is a fall of about 7 units from y = 3; a floor that still held the crate would stop it
    // at 0.5.
    scene.Step(60);
    EXPECT_LT(crate->transform().position().y, -1.0f);
}

TEST(BodyTest, AVelocitySetBeforeTheBodyRegistersIsKept) {
    PhysicsScene scene;
    // A staged object is not yet in the physics world, so the velocity is set while there is no
    // simulated body to receive it. Awaken registers the body, which must start with that value.
    GameObject* rocket = scene.world.CreateStagedObject("Rocket");
    auto* rb = rocket->AddComponent<Rigidbody2D>();
    rb->SetVelocity({4, 0});
    scene.world.Awaken(*rocket);
    scene.Step(50);
    EXPECT_NEAR(rocket->transform().position().x, 4.0f, 1e-3f);
    EXPECT_EQ(rb->velocity(), Vector2(4, 0));
}

TEST(BodyTest, ACompoundBodyMovesItsChildCollidersAndLandsOnThem) {
    PhysicsScene scene({0, kGravity});
    Floor(scene);
    GameObject* cart = scene.Object("Cart", {0, 3});
    // Keeps the cart from tipping, so the wheels' x positions can be checked against their
    // starting values.
    scene.AddBody(cart, Body::Dynamic)->freezeRotation = true;
    GameObject* left = scene.Object("LeftWheel", {-1, 2.5f}, cart);
    scene.AddCircle(left, 0.5f);
    GameObject* right = scene.Object("RightWheel", {1, 2.5f}, cart);
    scene.AddCircle(right, 0.5f);
    scene.Step(150);
    // The wheels (0.5 below the cart's origin, radius 0.5) stand on the floor.
    EXPECT_NEAR(cart->transform().position().y, 1.0f, 0.02f);
    EXPECT_NEAR(left->transform().position().x, -1.0f, 1e-3f);
    // A collider on a child without a body of its own belongs to the body on its parent.
    EXPECT_EQ(left->GetComponent<Collider2D>()->attachedRigidbody(), cart->GetComponent<Rigidbody2D>());
}

TEST(BodyTest, DisablingTheBodyLeavesItsCollidersStaticWhereTheyAre) {
    PhysicsScene scene({0, kGravity});
    Floor(scene);
    ContactLog* crate = scene.Thing("Crate", {0, 3}, Body::Dynamic, false, Shape::Box);
    scene.Step(10);
    float y = crate->transform().position().y;
    // The crate is in mid-air here. Its collider stays in the scene but no longer has a body, so
    // it neither falls nor drifts, and the height is compared exactly.
    crate->GetComponent<Rigidbody2D>()->SetEnabled(false);
    scene.Step(50);
    EXPECT_EQ(crate->transform().position().y, y);
    EXPECT_EQ(crate->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    // Enabling the body takes the collider back, and the fall resumes from where it hung.
    crate->GetComponent<Rigidbody2D>()->SetEnabled(true);
    scene.Step(150);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
}

TEST(BodyTest, ACopiedTemplateIsABodyWithTheSameSettings) {
    PhysicsScene scene;
    GameObject* original = scene.world.CreateStagedObject("RocketTemplate");
    auto* rb = original->AddComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Kinematic;
    rb->gravityScale = 0.25f;
    auto* box = original->AddComponent<BoxCollider2D>();
    box->size = {2, 0.5f};
    box->offset = {0.5f, 0};
    box->isTrigger = true;
    GameObject* copy = scene.world.Instantiate(*original, {3, 1, 0}, 0);
    auto* copiedBody = copy->GetComponent<Rigidbody2D>();
    auto* copiedBox = copy->GetComponent<BoxCollider2D>();
    EXPECT_EQ(copiedBody->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_EQ(copiedBody->gravityScale, 0.25f);
    EXPECT_EQ(copiedBox->size, Vector2(2, 0.5f));
    EXPECT_TRUE(copiedBox->isTrigger);
    // The copied collider must attach to the copy's own body, not to the template's.
    EXPECT_EQ(copiedBox->attachedRigidbody(), copiedBody);
    EXPECT_EQ(scene.physics.colliderCount(), 1u);  // the staged template is not in the physics world
}

}  // namespace
}  // namespace dw::test
