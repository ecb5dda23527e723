#pragma once
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <memory>
#include <vector>

#include "engine/physics/ContactEvent.hpp"

namespace dw {

class ColliderTable;
class LayerMatrix;

// The Box2D world of dynamic bodies and solid colliders. Triggers never
// become fixtures here. Contacts that begin or end are only recorded; they
// are delivered after the step, never from inside the solver.
class SolidWorld final : public b2ContactListener, public b2ContactFilter {
public:
    SolidWorld(const ColliderTable& colliders, const LayerMatrix& layers, std::vector<ContactEvent>& events);
    ~SolidWorld() override;
    SolidWorld(const SolidWorld&) = delete;
    SolidWorld& operator=(const SolidWorld&) = delete;

    b2World& world() { return *world_; }
    void Step(float seconds, int velocityIterations, int positionIterations);
    // Stops recording: for teardown, when slots are going away in any order.
    void StopListening();

private:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    const ColliderTable& colliders_;
    const LayerMatrix& layers_;
    std::vector<ContactEvent>& events_;
    std::unique_ptr<b2World> world_;
};

}  // namespace dw
