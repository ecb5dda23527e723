#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/System.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/LayerMatrix.hpp"
#include "engine/physics/QueryTriggers.hpp"
#include "engine/physics/RaycastHit2D.hpp"

namespace dw {

class BodyTable;
struct BodyRecord;
struct ColliderProxy;
class Collider2D;
class ColliderTable;
struct ColliderGeometry;
class PhysicsDebugDraw;
class Project;
class Rigidbody2D;
class SolidWorld;
class Transform;
class TriggerPairs;
class World;
struct ContactEvent;

// The physics of one World: a System whose FixedStep runs after every
// FixedUpdate of a step. Each step it
//  1. applies Rigidbody2D field changes and moves bodies whose transforms
//     code has moved;
//  2. syncs every collider whose transform or fields changed;
//  3. steps the Box2D world (dynamic bodies, solid colliders);
//  4. writes the moved Box2D bodies back to their transforms, and moves
//     the kinematic bodies that Box2D does not hold by their velocity;
//  5. finds trigger pairs with its own overlap pass (see TriggerPairs);
//  6. delivers the gathered collision and trigger calls to both sides.
// Queries sync code-moved colliders first, so they always see the
// transforms as they are now. See README.md here for the design.
class PhysicsWorld : public System {
public:
    PhysicsWorld(World& world, const LayerMatrix& layers);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world's physics; made on first use with every layer colliding.
    static PhysicsWorld& Of(World& world);
    // The world's physics with the project's layer collision matrix
    // (content/project.json), made or re-configured.
    static PhysicsWorld& Install(World& world, const Project& project);

    int velocityIterations = 8;  // Box2D solver passes per step
    int positionIterations = 3;  // Box2D position correction passes per step
    bool recordRays = false;     // keep every cast for the next DrawDebug

    Vector2 gravity() const;  // units per second squared; (0, -9.81) unless set
    void SetGravity(Vector2 unitsPerSecondSquared);
    // Which layers meet; pairs and contacts follow the new matrix from the next step.
    void SetLayers(const LayerMatrix& layers);
    const LayerMatrix& layers() const { return layers_; }

    // Registration, called by the components as they are enabled and disabled.
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);

    // A component's fields differ from what the world last took: take them at the next step.
    void NoteFieldsChanged(const Collider2D& collider);
    void NoteFieldsChanged(const Rigidbody2D& body);

    // What Rigidbody2D::velocity, SetVelocity and Collider2D::attachedRigidbody report and do.
    Vector2 VelocityOf(const Rigidbody2D& body) const;
    void SetVelocity(Rigidbody2D& body, Vector2 velocity);
    Rigidbody2D* AttachedBodyOf(const Collider2D& collider);

    // Queries; see Physics2D for what each reports.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask, QueryTriggers triggers);
    void RaycastParallel(std::span<const Vector2> origins, Vector2 direction, float distance, LayerMask mask,
                         QueryTriggers triggers, std::span<RaycastHit2D> hits);
    RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, LayerMask mask,
                            QueryTriggers triggers);
    void OverlapCircle(Vector2 center, float radius, LayerMask mask, QueryTriggers triggers, std::size_t limit,
                       std::vector<Collider2D*>& out);
    void OverlapBox(Vector2 center, Vector2 size, float angleDegrees, LayerMask mask, QueryTriggers triggers,
                    std::size_t limit, std::vector<Collider2D*>& out);

    // Brings every collider in step with its transform and fields now.
    void SyncTransforms();
    // Draws every collider, then the casts recorded since the last call.
    void DrawDebug(PhysicsDebugDraw& draw);

    // How many colliders are registered (enabled, on active objects).
    std::size_t colliderCount() const;

    // One step as the class comment lists.
    void FixedStep() override;

private:
    struct DebugRay {
        Vector2 from, to;
        bool hit;
    };

    void SyncBodies(bool anyMoved);
    void ApplySettings(int id);
    void SyncColliders(bool anyMoved, bool fields);
    void SyncCollider(int slot);
    static bool Changed(const ColliderProxy& p, bool anyMoved, bool fields);
    bool MoveBodies(float seconds);
    bool WriteBack(BodyRecord& rec);
    bool Integrate(BodyRecord& rec, float seconds);
    void SyncAttached(const BodyRecord& rec);
    void PrepareQuery();
    void RefreshHeard();
    void Record(Vector2 origin, Vector2 direction, float distance, const RaycastHit2D& hit);

    int ResolveBody(const Collider2D& collider) const;
    // Puts the slot on its body (or, when solid and on none, on its own static Box2D body).
    void Bind(int slot);
    void Unbind(int slot);
    void RefreshSimulation(int body);
    void MakeB2Body(int body);
    void DropB2Body(int body);
    void MakeFixture(int slot);
    void UpdateFixture(int slot, const ColliderGeometry& geometry);
    void ApplyMass(int body);

    World& world_;
    LayerMatrix layers_;
    std::vector<ContactEvent> events_;
    std::unique_ptr<SolidWorld> solid_;
    std::unique_ptr<BodyTable> bodies_;
    std::unique_ptr<ColliderTable> colliders_;
    std::unique_ptr<TriggerPairs> pairs_;
    std::vector<DebugRay> rays_;
    std::vector<int> candidates_;  // scratch of the parallel ray casts
    std::vector<int> refields_;  // slots whose collider noted changed fields
    std::vector<int> rejoined_;  // slots that began to hear trigger calls at this step
    std::vector<int> unbound_;   // slots added since the last step
    std::vector<int> resettle_;  // bodies that noted changed fields
    // The world's transform epoch right after the last step moved its bodies,
    // when every collider was then in step with its transform.
    std::uint64_t settledEpoch_ = ~0ull;
    // What the last sync saw, so back-to-back queries skip the walk over every collider.
    struct SyncMark {
        std::uint64_t transforms = ~0ull;
        std::uint64_t registrations = 0;
        bool operator==(const SyncMark&) const = default;
    };
    SyncMark synced_;
    std::uint64_t registrations_ = 0;  // grows with every collider or body added or removed
    std::uint64_t heardEpoch_ = ~0ull;  // the world's defined-calls epoch when the proxies' heard bits were made
    SyncMark Now() const;
};

}  // namespace dw
