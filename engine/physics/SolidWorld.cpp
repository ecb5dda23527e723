/*
 * Owns the Box2D world and registers itself as its contact listener and filter. Box2D calls back
 * with pairs of fixtures, whose user data holds a collider slot; the filter looks up the slots'
 * layers, and the listener appends slot pairs to an event list that the caller owns and must keep
 * alive.
 */
#include "engine/physics/SolidWorld.hpp"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/ColliderTable.hpp"
#include "engine/physics/LayerMatrix.hpp"

namespace dw {
namespace {

int SlotOf(b2Fixture* f) { return static_cast<int>(f->GetUserData().pointer); }

}  // namespace

SolidWorld::SolidWorld(const ColliderTable& colliders, const LayerMatrix& layers, std::vector<ContactEvent>& events)
    : colliders_(colliders), layers_(layers), events_(events), world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    world_->SetContactListener(this);
    world_->SetContactFilter(this);
}

SolidWorld::~SolidWorld() { StopListening(); }

void SolidWorld::StopListening() {
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
}

void SolidWorld::Step(float seconds, int velocityIterations, int positionIterations) {
    world_->Step(seconds, velocityIterations, positionIterations);
}

void SolidWorld::BeginContact(b2Contact* contact) {
    events_.push_back({ContactKind::CollisionEnter, SlotOf(contact->GetFixtureA()), SlotOf(contact->GetFixtureB())});
}

// Box2D also calls this when a touching fixture or its body is destroyed, so an exit can be
// recorded outside Step.
void SolidWorld::EndContact(b2Contact* contact) {
    events_.push_back({ContactKind::CollisionExit, SlotOf(contact->GetFixtureA()), SlotOf(contact->GetFixtureB())});
}

bool SolidWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return layers_.Collide(colliders_[SlotOf(a)].layer, colliders_[SlotOf(b)].layer);
}

}  // namespace dw
