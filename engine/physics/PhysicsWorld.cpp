/*
 * Keeps the colliders and rigidbodies of a World in step with their transforms, runs the fixed
 * physics step and answers ray, circle and box queries. Solid colliders get Box2D fixtures, while
 * trigger colliders live only in the collider table, where the trigger pass pairs them. Each fixed
 * step applies changed settings, carries code-moved transforms into bodies and colliders, steps
 * Box2D, writes the results back, updates trigger pairs and then delivers the gathered events.
 * Transform versions and a world-wide transform epoch let the walks skip what has not changed.
 * Registration only reserves a slot; SyncCollider later binds it to the nearest body above, and
 * Unbind must undo that before the body or trigger flag it was bound with is replaced.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/GameObject.hpp"
#include "engine/core/ScratchList.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BodyTable.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/ColliderQueries.hpp"
#include "engine/physics/ColliderTable.hpp"
#include "engine/physics/ContactDispatcher.hpp"
#include "engine/physics/PhysicsDebugDraw.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/SolidWorld.hpp"
#include "engine/physics/TriggerPairs.hpp"

namespace dw {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr float kFriction = 0.4f;        // solid contacts, Box2D's friction coefficient
constexpr float kPoseTolerance = 1e-4f;  // units or radians: a fixture within this of its pose is left alone

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    // Reached only by a value outside the enum, which then counts as a body that does not move.
    return b2_staticBody;
}

// Changes whenever an ancestor changes, so a re-parented collider looks for its body again.
std::size_t ChainKey(const Transform& t) {
    // Starts at the parent, so a root gives 0 and the collider's own transform never counts.
    // Multiplying before each addition makes the order matter: parent P under grandparent G gives
    // P * K + G, with unsigned wrap-around.
    std::size_t key = 0;
    for (const Transform* p = t.parent(); p; p = p->parent())
        key = key * 0x9E3779B97F4A7C15ull + reinterpret_cast<std::uintptr_t>(p);
    return key;
}

// Only position and rotation go into the pose: z is dropped, scale has no place in a b2Transform,
// and degrees become radians.
b2Transform PoseOf(const Transform& t) {
    Vector3 p = t.position();
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(t.rotation() * kDegToRad));
}

constexpr int kPrefetchAhead = 8;  // slots or bodies
// An epoch value meaning that the last step cannot vouch for every collider. Stored in
// settledEpoch_, it differs from the world's epoch, so the next step walks them all.
constexpr std::uint64_t kUnsettled = ~0ull;

// What the walk over colliders will read of this one.
void Prefetch(const ColliderProxy& p, bool versions, bool fields) {
    if (!p.alive()) return;
    // Transform::version() is its last member.
    if (versions) __builtin_prefetch(reinterpret_cast<const char*>(p.transform) + sizeof(Transform) - sizeof(std::uint32_t));
    if (fields) {
        __builtin_prefetch(&p.object->layer);
        __builtin_prefetch(p.collider);
    }
}

// Moving a body touches its transform, its list of colliders, then its first collider's slot:
// ask for the first two well ahead and for the slot, which needs the list, nearer.
void PrefetchMove(const BodyTable& bodies, const ColliderTable& colliders, int id) {
    // With a lookahead of 8, body 0 asks for what body 16 points at and for the first collider
    // slot of body 8, whose list was asked for eight bodies earlier.
    if (id + 2 * kPrefetchAhead < bodies.size()) {
        const BodyRecord& far = bodies[id + 2 * kPrefetchAhead];
        if (far.alive()) {
            __builtin_prefetch(far.transform);
            __builtin_prefetch(reinterpret_cast<const char*>(far.transform) + 64);
            __builtin_prefetch(far.colliders.data());
        }
    }
    if (id + kPrefetchAhead < bodies.size()) {
        const BodyRecord& near = bodies[id + kPrefetchAhead];
        if (near.alive() && !near.colliders.empty()) {
            const char* slot = reinterpret_cast<const char*>(&colliders[near.colliders.front()]);
            __builtin_prefetch(slot);
            __builtin_prefetch(slot + 64);
        }
    }
}

// The limit itself still counts as near. A NaN on either side compares false, so such a fixture is
// rebuilt and not taken as unchanged.
bool Near(float a, float b) { return std::fabs(a - b) <= kPoseTolerance; }
bool Near(b2Vec2 a, b2Vec2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }
bool Near(Vector2 a, Vector2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }

// The position and angle inside the geometries are not compared, since placement is judged by the
// two poses alone. Angles just either side of half a turn count as different, which costs a
// rebuild but never keeps a stale fixture.
bool SameFixture(const b2Transform& a, const b2Transform& b, const ColliderGeometry& ga, const ColliderGeometry& gb) {
    return Near(a.p, b.p) && Near(a.q.GetAngle(), b.q.GetAngle()) && ga.shape == gb.shape && Near(ga.center, gb.center) &&
           Near(ga.halfExtents, gb.halfExtents) && Near(ga.radius, gb.radius);
}

}  // namespace

// The solid world is constructed from the collider table, the layer matrix and the event list, so
// colliders_ has to exist before solid_ is made.
PhysicsWorld::PhysicsWorld(World& world, const LayerMatrix& layers) : world_(world), layers_(layers) {
    events_.reserve(256);
    candidates_.reserve(256);
    colliders_ = std::make_unique<ColliderTable>();
    bodies_ = std::make_unique<BodyTable>();
    pairs_ = std::make_unique<TriggerPairs>();
    solid_ = std::make_unique<SolidWorld>(*colliders_, layers_, events_);
}

PhysicsWorld::~PhysicsWorld() {
    // Fixtures and bodies go below in any order: nothing must hear about it.
    solid_->StopListening();
}

// A world without physics gets it here, with the default matrix in which every layer meets every
// other, until Install or SetLayers supplies another.
PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (auto* existing = world.GetSystem<PhysicsWorld>()) return *existing;
    return world.AddSystem<PhysicsWorld>(world, LayerMatrix());
}

// Works at any time, also after colliders have registered, because SetLayers goes over the
// existing ones again.
PhysicsWorld& PhysicsWorld::Install(World& world, const Project& project) {
    PhysicsWorld& physics = Of(world);
    physics.SetLayers(LayerMatrix(project));
    return physics;
}

// Box2D's world is the only holder of gravity; bodies moved by Integrate are kinematic and do not
// feel it.
Vector2 PhysicsWorld::gravity() const { return FromB2(solid_->world().GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 g) { solid_->world().SetGravity(ToB2(g)); }

// Pairs already formed were judged by the old matrix. Fixtures are refiltered so that Box2D judges
// its contacts again, and every live collider, trigger or solid, is marked moved for the trigger
// pass.
void PhysicsWorld::SetLayers(const LayerMatrix& layers) {
    layers_ = layers;
    for (int s = 0; s < colliders_->size(); ++s) {
        ColliderProxy& p = (*colliders_)[s];
        if (!p.alive()) continue;
        if (p.fixture) p.fixture.get()->Refilter();
        colliders_->MarkMoved(s);
    }
}

// Registration ---------------------------------------------------------------

void PhysicsWorld::Add(Collider2D& collider) {
    // A collider registered with any physics world is left where it is; it must be removed there
    // before it can be added here.
    if (collider.physics_) return;
    // Adding or removing a component moves no transform, so this count is what tells the next
    // query that its last sync is out of date.
    ++registrations_;
    int slot = colliders_->Add(collider);
    collider.physics_ = this;
    collider.slot_ = slot;
    collider.synced_ = (*colliders_)[slot].localShape;
    collider.syncedLayer_ = (*colliders_)[slot].layer;
    // FixedStep walks all colliders only when some transform changed. This list gets the new slot
    // bound even if none did.
    unbound_.push_back(slot);
    // Bound at the next sync: code that adds a collider sets its fields just after.
    (*colliders_)[slot].bound = false;
}

void PhysicsWorld::Remove(Collider2D& collider) {
    if (collider.physics_ != this) return;
    ++registrations_;
    // Unbinding needs the slot's proxy and body index, so it comes before the release. A collider
    // removed before its first sync has neither fixture nor body to undo. Its slot may still stand
    // in unbound_ or refields_, whose readers check Live first.
    if ((*colliders_)[collider.slot_].bound) Unbind(collider.slot_);
    colliders_->Release(collider.slot_);
    collider.physics_ = nullptr;
    collider.slot_ = -1;
}

void PhysicsWorld::Add(Rigidbody2D& rb) {
    if (rb.physics_) return;
    ++registrations_;
    int id = bodies_->Add(rb);
    // Set before the search for colliders below, because ResolveBody accepts only bodies whose
    // physics_ is this world and returns their id_.
    rb.physics_ = this;
    rb.id_ = id;
    BodyRecord& rec = (*bodies_)[id];
    rec.velocity = rb.velocity_;
    (void)rec.transform->position();
    // Read after position(), which settles the version; otherwise a move still pending from a
    // parent could later look like one made by code.
    rec.version = rec.transform->version();
    rec.settled = false;  // its fields are applied at the next step, once code has set them
    // Colliders below that moved with another body (or none) now move with this one.
    ScratchList<Collider2D*> below;
    rb.gameObject().GetComponentsInChildren(*below);
    for (Collider2D* c : *below) {
        // Unbound colliders are left out, as their first sync finds this body anyway. So are those
        // with a nearer body of their own, for which ResolveBody still gives the old answer.
        if (c->physics_ == this && (*colliders_)[c->slot_].bound && (*colliders_)[c->slot_].body != ResolveBody(*c)) {
            Unbind(c->slot_);
            Bind(c->slot_);
        }
    }
}

void PhysicsWorld::Remove(Rigidbody2D& rb) {
    if (rb.physics_ != this) return;
    ++registrations_;
    int id = rb.id_;
    // Saved while id_ is still valid, since VelocityOf indexes the table with it. Add hands the
    // same velocity back if the body registers again.
    rb.velocity_ = VelocityOf(rb);
    // Cleared before the rebinding below, so that ResolveBody passes over this body and finds the
    // next one up, or none.
    rb.physics_ = nullptr;
    rb.id_ = -1;
    ScratchList<int> attached;
    // A copy, because Unbind erases each slot from the record's own list. The record itself has to
    // last until the loop ends.
    attached->assign((*bodies_)[id].colliders.begin(), (*bodies_)[id].colliders.end());
    for (int slot : *attached) {
        Unbind(slot);
        Bind(slot);
    }
    bodies_->Remove(id);
}

void PhysicsWorld::NoteFieldsChanged(const Collider2D& collider) {
    // Duplicates do no harm: after the first sync the slot no longer counts as changed and
    // SyncCollider returns at once.
    if (collider.physics_ == this) refields_.push_back(collider.slot_);
}

void PhysicsWorld::NoteFieldsChanged(const Rigidbody2D& body) {
    if (body.physics_ == this) resettle_.push_back(body.id_);
}

Rigidbody2D* PhysicsWorld::AttachedBodyOf(const Collider2D& collider) {
    if (collider.physics_ != this) return nullptr;
    // Synced first, so a collider just added or moved under another parent is answered by its
    // present place in the hierarchy and not by its last binding.
    SyncCollider(collider.slot_);
    int body = (*colliders_)[collider.slot_].body;
    return body >= 0 ? (*bodies_)[body].rb : nullptr;
}

Vector2 PhysicsWorld::VelocityOf(const Rigidbody2D& rb) const {
    // The body must be registered here, as id_ is -1 otherwise. While Box2D holds the body its
    // velocity is the true one, and rec.velocity is only a copy from before or after that time.
    const BodyRecord& rec = (*bodies_)[rb.id_];
    if (rec.applied.bodyType == RigidbodyType2D::Static) return {};
    return rec.b2 ? FromB2(rec.b2->GetLinearVelocity()) : rec.velocity;
}

void PhysicsWorld::SetVelocity(Rigidbody2D& rb, Vector2 velocity) {
    BodyRecord& rec = (*bodies_)[rb.id_];
    // Applied early for the opposite change too: a body just turned from static to dynamic would
    // otherwise be refused its speed by the check on the next line.
    if (!(rb.settings() == rec.applied)) ApplySettings(rb.id_);  // a body just made static takes no speed
    if (rec.applied.bodyType == RigidbodyType2D::Static) return;
    if (rec.b2) {
        rec.b2->SetLinearVelocity(ToB2(velocity));
        // Box2D wakes a body by itself only for a non-zero velocity; this also wakes it, and
        // restarts its sleep timer, when the speed is set to zero.
        rec.b2->SetAwake(true);
    } else {
        rec.velocity = velocity;
    }
}

// Which Box2D body a collider's fixture is on -----------------------------------

int PhysicsWorld::ResolveBody(const Collider2D& collider) const {
    // The walk begins at the collider's own object, so the nearest registered body wins: with body
    // A below body B, a collider under A belongs to A. A body component not registered with this
    // world is passed over.
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        auto* rb = t->gameObject().GetComponent<Rigidbody2D>();
        if (rb && rb->physics_ == this) return rb->id_;
    }
    return -1;
}

void PhysicsWorld::Bind(int slot) {
    // The slot must have no body or fixture yet: callers run Unbind first when it was bound
    // before. Setting p.bound is left to SyncCollider.
    ColliderProxy& p = (*colliders_)[slot];
    int body = ResolveBody(*p.collider);
    if (body >= 0) {
        BodyRecord& rec = (*bodies_)[body];
        p.body = body;
        rec.colliders.push_back(slot);
        if (!p.trigger()) ++rec.solidCount;
        // Noted before RefreshSimulation. If the count of solid colliders goes from 0 to 1 on a
        // kinematic body, MakeB2Body already builds the fixture for this slot, which is in the
        // list by now. Only a body that Box2D held beforehand still needs one made here.
        bool simulated = static_cast<bool>(rec.b2);
        RefreshSimulation(body);  // a first solid collider makes Box2D hold the body, with all its fixtures
        if (!p.trigger() && simulated) {
            MakeFixture(slot);
            ApplyMass(body);
        }
    } else if (!p.trigger()) {
        MakeFixture(slot);
    }
    // Has to follow the choice of body, since the calls defined on the body's object are counted
    // in.
    p.heard = ContactDispatcher::HeardCalls(p, *bodies_);
    colliders_->MarkMoved(slot);
}

void PhysicsWorld::RefreshHeard() {
    // Components came or went on live objects: who hears which contacts may have changed anywhere.
    if (world_.definedCallsEpoch() == heardEpoch_) return;
    heardEpoch_ = world_.definedCallsEpoch();
    for (int slot = 0; slot < colliders_->size(); ++slot) {
        ColliderProxy& p = (*colliders_)[slot];
        if (!p.alive() || !p.bound) continue;
        const std::uint8_t before = p.heard;
        p.heard = ContactDispatcher::HeardCalls(p, *bodies_);
        // Its pairs with colliders nobody hears were not kept: the trigger pass looks for them again.
        if (!(before & kTriggerCalls) && (p.heard & kTriggerCalls)) {
            p.rejoined = true;
            rejoined_.push_back(slot);
            colliders_->MarkMoved(slot);
        }
    }
}

void PhysicsWorld::Unbind(int slot) {
    ColliderProxy& p = (*colliders_)[slot];
    // The fixture goes before the static body that may carry it, as FixtureHandle requires.
    p.fixture.reset();
    p.ownBody.reset();
    colliders_->MarkMoved(slot);
    if (p.body < 0) return;
    int body = std::exchange(p.body, -1);
    BodyRecord& rec = (*bodies_)[body];
    std::erase(rec.colliders, slot);
    // Relies on the trigger flag being the one Bind counted with, so the stored shape may be
    // replaced only after this call.
    if (!p.trigger()) --rec.solidCount;
    ApplyMass(body);
    RefreshSimulation(body);
}

void PhysicsWorld::RefreshSimulation(int body) {
    BodyRecord& rec = (*bodies_)[body];
    // A dynamic body needs Box2D even without solid colliders, for gravity and damping. A
    // kinematic or static one is held only while it has a solid collider: with two triggers it has
    // no Box2D body, and turning one of them solid creates it.
    bool needed = rec.applied.bodyType == RigidbodyType2D::Dynamic || rec.solidCount > 0;
    if (needed && !rec.b2) MakeB2Body(body);
    if (!needed && rec.b2) DropB2Body(body);
}

void PhysicsWorld::MakeB2Body(int body) {
    BodyRecord& rec = (*bodies_)[body];
    b2BodyDef def;
    def.type = ToB2(rec.applied.bodyType);
    Vector3 at = rec.transform->position();
    def.position.Set(at.x, at.y);
    def.angle = rec.transform->rotation() * kDegToRad;
    if (rec.applied.bodyType != RigidbodyType2D::Static) def.linearVelocity = ToB2(rec.velocity);
    def.gravityScale = rec.applied.gravityScale;
    def.linearDamping = rec.applied.linearDamping;
    def.fixedRotation = rec.applied.freezeRotation;
    def.allowSleep = rec.applied.canSleep;
    rec.b2 = BodyHandle(solid_->world(), def);
    // Records the pose just copied, so that SyncBodies does not set it a second time.
    rec.version = rec.transform->version();
    // Runs once rec.b2 is filled, because MakeFixture takes that body as its target. Triggers get
    // no fixture.
    for (int slot : rec.colliders) {
        if (!(*colliders_)[slot].trigger()) MakeFixture(slot);
    }
    ApplyMass(body);
}

void PhysicsWorld::DropB2Body(int body) {
    BodyRecord& rec = (*bodies_)[body];
    // Kept so that Integrate, or a later MakeB2Body, goes on at the same speed.
    rec.velocity = FromB2(rec.b2->GetLinearVelocity());
    // Fixtures must be destroyed before the body they sit on.
    for (int slot : rec.colliders) (*colliders_)[slot].fixture.reset();
    rec.b2.reset();
}

void PhysicsWorld::MakeFixture(int slot) {
    ColliderProxy& p = (*colliders_)[slot];
    p.fixture.reset();
    ColliderGeometry g = p.collider->geometry();
    b2Transform world(ToB2(g.position), b2Rot(g.angle));
    b2Body* target = nullptr;
    b2Transform pose;
    pose.SetIdentity();
    if (p.body >= 0) {
        const BodyRecord& rec = (*bodies_)[p.body];
        target = rec.b2.get();
        // The collider's world pose seen from the body; identity when both share one transform.
        // For a body at (10, 0) turned 90 degrees and an unturned collider at (10, 2), the offset
        // (0, 2) becomes (2, 0) and the angle -90 degrees.
        if (rec.transform != p.transform) pose = b2MulT(PoseOf(*rec.transform), world);
    } else {
        // A solid collider with no rigidbody stands on a static body of its own, placed at the
        // collider's pose, so the fixture's pose on it stays identity. On a rebuild that body is
        // kept and only moved.
        if (!p.ownBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = world.p;
            def.angle = g.angle;
            p.ownBody = BodyHandle(solid_->world(), def);
        } else {
            p.ownBody->SetTransform(world.p, g.angle);
        }
        target = p.ownBody.get();
    }
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef def;
    // The collider's offset is in its own frame; the pose turns it into the body's frame.
    b2Vec2 center = b2Mul(pose, ToB2(g.center));
    if (g.shape == ColliderShape2D::Circle) {
        circle.m_p = center;
        circle.m_radius = std::max(g.radius, 0.0005f);
        def.shape = &circle;
    } else {
        // The lower bound keeps a zero or negative size from giving Box2D a polygon without area:
        // a width of 0 becomes 0.001 units, twice the smallest half extent.
        box.SetAsBox(std::max(g.halfExtents.x, 0.0005f), std::max(g.halfExtents.y, 0.0005f), center,
                     pose.q.GetAngle());
        def.shape = &box;
    }
    // Any positive density would serve: it lets Box2D work out how mass is spread over the shapes,
    // which ApplyMass then scales to the wanted total.
    def.density = 1;
    def.friction = kFriction;
    // Leads from a Box2D fixture back to its collider's slot.
    def.userData.pointer = static_cast<std::uintptr_t>(slot);
    p.fixture = FixtureHandle(*target, def);
    // What UpdateFixture compares against later to decide whether the fixture still fits.
    p.fixturePose = pose;
    p.fixtureGeometry = g;
}

void PhysicsWorld::UpdateFixture(int slot, const ColliderGeometry& g) {
    ColliderProxy& p = (*colliders_)[slot];
    if (p.body < 0) {
        if (p.ownBody) p.ownBody->SetTransform(ToB2(g.position), g.angle);
        // The body itself has been moved, so the same pose is passed twice and only shape, offset
        // and size can call for a new fixture.
        if (!SameFixture(p.fixturePose, p.fixturePose, p.fixtureGeometry, g)) MakeFixture(slot);
        return;
    }
    const BodyRecord& rec = (*bodies_)[p.body];
    b2Transform pose;
    pose.SetIdentity();
    if (rec.transform != p.transform) pose = b2MulT(PoseOf(*rec.transform), b2Transform(ToB2(g.position), b2Rot(g.angle)));
    // A collider carried along by its body keeps its relative pose and stops here. The comparison
    // is with the pose at creation, so small shifts add up: of three moves by 0.00004, the first
    // two are ignored and the third, at 0.00012, rebuilds.
    if (SameFixture(pose, p.fixturePose, g, p.fixtureGeometry)) return;
    MakeFixture(slot);
    ApplyMass(p.body);
}

void PhysicsWorld::ApplyMass(int body) {
    BodyRecord& rec = (*bodies_)[body];
    if (!rec.b2 || rec.applied.bodyType != RigidbodyType2D::Dynamic) return;
    // Starts again from the fixtures' own densities, so an earlier scaling is not scaled once
    // more. It must be repeated after each change of fixtures, since Box2D then recomputes the
    // mass itself.
    rec.b2->ResetMassData();
    b2MassData md;
    rec.b2->GetMassData(&md);
    // Box2D would take a mass of zero or less as 1, so such values become a very small mass here.
    float mass = std::max(rec.applied.mass, 1e-4f);
    // Keep the shape's distribution, scaled to the mass the content asked for.
    if (md.mass > 0) md.I *= mass / md.mass;
    // For example, a 2 by 1 box has mass 2 at density 1; asked for 5, its rotational inertia is
    // multiplied by 2.5.
    md.mass = mass;
    rec.b2->SetMassData(&md);
}

// The fixed step ----------------------------------------------------------------

void PhysicsWorld::FixedStep() {
    const float seconds = world_.time.fixedDeltaTime;
    // When no transform has changed since the last step moved its bodies,
    // the walks need not read any transform's version.
    const bool anyMoved = world_.transformEpoch() != settledEpoch_;
    // Bodies and colliders note their own field changes in their FixedUpdate
    // (or are new): the walks only look for transforms moved by code.
    for (int id : resettle_) {
        // The body may have been removed since it was noted, so its record is checked first.
        if ((*bodies_)[id].alive()) ApplySettings(id);
    }
    resettle_.clear();
    // Bodies are synced before colliders, so that Box2D holds the new body poses when fixtures are
    // refitted to them.
    SyncBodies(anyMoved);
    for (std::vector<int>* noted : {&unbound_, &refields_}) {
        for (int slot : *noted) {
            if (colliders_->Live(slot)) SyncCollider(slot);
        }
        noted->clear();
    }
    // Field changes were handled through refields_ just above, so this walk compares transform
    // versions only.
    if (anyMoved) SyncColliders(true, false);
    RefreshHeard();
    solid_->Step(seconds, velocityIterations, positionIterations);
    // Taken after the bodies' own writes to their transforms, so the next step does not mistake
    // these for moves made by code.
    settledEpoch_ = MoveBodies(seconds) ? world_.transformEpoch() : kUnsettled;
    colliders_->BeginPurge();
    pairs_->Update(*colliders_, layers_, events_);
    // The mark holds for a single trigger pass.
    for (int slot : rejoined_) (*colliders_)[slot].rejoined = false;
    rejoined_.clear();
    // Callbacks run after bodies and pairs are up to date, so they see positions as they are after
    // the step. The dispatcher holds just two references and is cheap to make each time.
    ContactDispatcher(*colliders_, *bodies_).Deliver(events_);
    colliders_->FinishPurge();
}

void PhysicsWorld::SyncBodies(bool anyMoved) {
    const int count = bodies_->size();
    for (int id = 0; id < count; ++id) {
        BodyRecord& rec = (*bodies_)[id];
        if (!rec.alive()) continue;
        if (!rec.settled) ApplySettings(id);
        Transform& t = *rec.transform;
        // A body without a Box2D counterpart has nothing to be moved here: Integrate starts from
        // the transform itself.
        if (!rec.b2 || !anyMoved || t.version() == rec.version) continue;
        // Code moved the transform: the body follows it.
        Vector3 at = t.position();
        rec.b2->SetTransform(b2Vec2(at.x, at.y), t.rotation() * kDegToRad);
        rec.b2->SetAwake(true);
        rec.version = t.version();
    }
}

void PhysicsWorld::ApplySettings(int id) {
    BodyRecord& rec = (*bodies_)[id];
    BodySettings want = rec.rb->settings();
    // RefreshSimulation and ApplyMass read the applied settings, so these are stored before either
    // is called.
    rec.applied = want;
    rec.rb->synced_ = want;
    rec.settled = true;
    if (want.bodyType == RigidbodyType2D::Static) rec.velocity = {};
    if (rec.b2) {
        if (rec.b2->GetType() != ToB2(want.bodyType)) rec.b2->SetType(ToB2(want.bodyType));
        rec.b2->SetGravityScale(want.gravityScale);
        rec.b2->SetLinearDamping(want.linearDamping);
        rec.b2->SetFixedRotation(want.freezeRotation);
        rec.b2->SetSleepingAllowed(want.canSleep);
        rec.b2->SetAwake(true);
    }
    RefreshSimulation(id);
    // Comes last because changing the type or fixed rotation makes Box2D compute the mass afresh,
    // losing the mass the settings ask for.
    ApplyMass(id);
}

void PhysicsWorld::SyncTransforms() { SyncColliders(true, true); }

void PhysicsWorld::SyncColliders(bool anyMoved, bool fields) {
    // Mostly nothing changed: the walk is a string of cache misses, so ask
    // for each collider's memory a few slots ahead.
    // The slots are fetched first, then (once they are in) what they point at.
    const int count = colliders_->size();
    for (int slot = 0; slot < count; ++slot) {
        // Slot 0 asks for record 16 while reading record 8, which should be at hand by the time
        // its pointers are followed.
        if (slot + 2 * kPrefetchAhead < count) {
            const char* far = reinterpret_cast<const char*>(&(*colliders_)[slot + 2 * kPrefetchAhead]);
            __builtin_prefetch(far);
            __builtin_prefetch(far + 64);
        }
        if (slot + kPrefetchAhead < count) Prefetch((*colliders_)[slot + kPrefetchAhead], anyMoved, fields);
        const ColliderProxy& p = (*colliders_)[slot];
        if (p.alive() && Changed(p, anyMoved, fields)) SyncCollider(slot);
    }
}

// With fields false, neither the object nor the collider is read, which spares two likely cache
// misses per slot.
bool PhysicsWorld::Changed(const ColliderProxy& p, bool anyMoved, bool fields) {
    return !p.bound || (anyMoved && p.transform->version() != p.version) ||
           (fields && (p.object->layer != p.layer || !(p.collider->shape() == p.localShape)));
}

void PhysicsWorld::SyncCollider(int slot) {
    ColliderProxy& p = (*colliders_)[slot];
    if (!Changed(p, true, true)) return;
    Collider2D& c = *p.collider;
    const Transform& t = *p.transform;
    ColliderShape shape = c.shape();
    int layer = p.object->layer;
    ColliderGeometry g = c.geometry();  // reads the position first, so the version below is settled
    p.version = t.version();
    std::size_t chain = ChainKey(t);
    // The chain key sees changes of parent, not of components: a body added or removed above is
    // handled by Add and Remove of Rigidbody2D. A flipped trigger flag rebinds because it decides
    // both the fixture and the body's solid count.
    bool rebind = !p.bound || chain != p.chainKey || shape.isTrigger != p.localShape.isTrigger;
    bool relayered = layer != p.layer;
    if (rebind && p.bound) Unbind(slot);  // with the old shape, to undo what it did
    p.localShape = shape;
    c.synced_ = shape;
    p.layer = layer;
    c.syncedLayer_ = layer;
    p.chainKey = chain;
    // Gives the table the new world geometry before binding; for a trigger this is all that its
    // pairs and queries need.
    colliders_->Reshape(slot, g);
    if (rebind) {
        Bind(slot);
        p.bound = true;
    } else if (!p.trigger()) {
        UpdateFixture(slot, g);
    }
    // The new layer is already stored, so both the trigger pass and Box2D's refiltering judge by
    // it.
    if (relayered) {
        colliders_->MarkMoved(slot);
        if (p.fixture) p.fixture.get()->Refilter();
    }
}

// Returns whether each collider that may have moved has been synced; if not, FixedStep makes the
// next step walk them all.
bool PhysicsWorld::MoveBodies(float seconds) {
    // A moved body with children may carry colliders of other bodies along, which are not synced here.
    bool accounted = true;
    const int count = bodies_->size();
    for (int id = 0; id < count; ++id) {
        PrefetchMove(*bodies_, *colliders_, id);
        BodyRecord& rec = (*bodies_)[id];
        if (!rec.alive()) continue;
        bool moved;
        if (!rec.b2) {
            moved = Integrate(rec, seconds);
        } else {
            moved = rec.applied.bodyType != RigidbodyType2D::Static && WriteBack(rec);
            if (moved) {
                (void)rec.transform->position();
                rec.version = rec.transform->version();
                // Brings the table up to date at once, as the trigger pass runs later in this same
                // step.
                SyncAttached(rec);
            }
        }
        if (moved && rec.transform->childCount() > 0) accounted = false;
    }
    return accounted;
}

void PhysicsWorld::SyncAttached(const BodyRecord& rec) {
    // Walked by index: a re-attached collider may leave the list.
    for (std::size_t i = 0; i < rec.colliders.size(); ++i) SyncCollider(rec.colliders[i]);
}

bool PhysicsWorld::WriteBack(BodyRecord& rec) {
    if (!rec.b2->IsAwake()) return false;
    Transform& t = *rec.transform;
    b2Vec2 at = rec.b2->GetPosition();
    Vector3 now = t.position();
    bool moved = false;
    // Exact comparison, so a body that is awake but stays in place does not count as moved. The
    // transform's z is kept, since Box2D has none.
    if (now.x != at.x || now.y != at.y) {
        t.SetPosition({at.x, at.y, now.z});
        moved = true;
    }
    // With rotation frozen, the angle stays the transform's own and is not overwritten with a
    // value rounded through radians.
    if (!rec.applied.freezeRotation) {
        float degrees = rec.b2->GetAngle() * kRadToDeg;
        if (degrees != t.rotation()) {
            t.SetRotation(degrees);
            moved = true;
        }
    }
    return moved;
}

bool PhysicsWorld::Integrate(BodyRecord& rec, float seconds) {
    // Box2D does not hold a kinematic body with only triggers: it moves here, the way Box2D would move it.
    if (rec.applied.bodyType != RigidbodyType2D::Kinematic || rec.velocity == Vector2::zero()) return false;
    Transform& t = *rec.transform;
    if (t.parent()) {
        // Moves in world space by velocity times time: at 3 units a second, a step of 0.02 seconds
        // adds 0.06 units. Rotation is untouched.
        Vector3 at = t.position();
        t.SetPosition({at.x + rec.velocity.x * seconds, at.y + rec.velocity.y * seconds, at.z});
        (void)t.position();
        rec.version = t.version();
        SyncAttached(rec);
        return true;
    }
    // A root's world position is its local one, so the transform need not be
    // settled here; only an ancestor's move could change it unseen, and it has none.
    const std::uint32_t before = t.version();
    Vector3 at = t.localPosition();
    at.x += rec.velocity.x * seconds;
    at.y += rec.velocity.y * seconds;
    t.SetLocalPosition(at);
    rec.version = t.version();
    // The colliders here are all triggers, as a solid one would have given the body a Box2D
    // counterpart; no fixture needs updating.
    for (std::size_t i = 0; i < rec.colliders.size(); ++i) {
        int slot = rec.colliders[i];
        ColliderProxy& p = (*colliders_)[slot];
        // The shortcut holds only for a collider on this very transform that was in sync just
        // before the move. One on a child, or one with another change pending, takes the full
        // sync.
        if (p.transform == &t && p.version == before) {
            // Unchanged since its last sync but for this move: shift it.
            colliders_->MoveTo(slot, b2Vec2(at.x, at.y));
            p.version = rec.version;
        } else {
            SyncCollider(slot);
        }
    }
    return true;
}

// Queries ---------------------------------------------------------------------

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask,
                                   QueryTriggers triggers) {
    PrepareQuery();
    RaycastHit2D hit = ColliderQueries(*colliders_).Raycast(origin, direction, distance, {mask, triggers});
    Record(origin, direction, distance, hit);
    return hit;
}

void PhysicsWorld::RaycastParallel(std::span<const Vector2> origins, Vector2 direction, float distance, LayerMask mask,
                                   QueryTriggers triggers, std::span<RaycastHit2D> hits) {
    PrepareQuery();
    ColliderQueries(*colliders_).RaycastParallel(origins, direction, distance, {mask, triggers}, hits, candidates_);
    // Stops at the shorter of the two spans.
    for (std::size_t i = 0; i < origins.size() && i < hits.size(); ++i) Record(origins[i], direction, distance, hits[i]);
}

RaycastHit2D PhysicsWorld::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, LayerMask mask,
                                      QueryTriggers triggers) {
    PrepareQuery();
    RaycastHit2D hit = ColliderQueries(*colliders_).CircleCast(origin, radius, direction, distance, {mask, triggers});
    Record(origin, direction, distance, hit);
    return hit;
}

void PhysicsWorld::OverlapCircle(Vector2 center, float radius, LayerMask mask, QueryTriggers triggers,
                                 std::size_t limit, std::vector<Collider2D*>& out) {
    PrepareQuery();
    // The query area is described as if it were a collider, so it passes through the same
    // WorldShape as real ones.
    ColliderGeometry g;
    g.shape = ColliderShape2D::Circle;
    g.position = center;
    g.radius = radius;
    ColliderQueries(*colliders_).Overlap(WorldShape(g), {mask, triggers}, limit, out);
}

void PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, float angleDegrees, LayerMask mask,
                              QueryTriggers triggers, std::size_t limit, std::vector<Collider2D*>& out) {
    PrepareQuery();
    ColliderGeometry g;
    g.shape = ColliderShape2D::Box;
    g.position = center;
    g.angle = angleDegrees * kDegToRad;
    // Geometry holds half extents: a size of 2 by 1 becomes 1 by 0.5.
    g.halfExtents = size * 0.5f;
    ColliderQueries(*colliders_).Overlap(WorldShape(g), {mask, triggers}, limit, out);
}

PhysicsWorld::SyncMark PhysicsWorld::Now() const { return {world_.transformEpoch(), registrations_}; }

void PhysicsWorld::PrepareQuery() {
    // Transforms moved by code are always seen. A collider's size, offset,
    // trigger flag or layer changed by code is seen once its own FixedUpdate
    // has noted it, from the next step on, as by the step itself: reading
    // every collider's fields again for the first query of every frame cost
    // a twentieth of the frame, for changes play never makes.
    for (int slot : refields_) {
        if (colliders_->Live(slot)) SyncCollider(slot);
    }
    if (!(Now() == synced_)) {
        SyncColliders(true, false);
        // Read again after the walk, so that anything the walk itself adds to the numbers is not
        // taken for a change by the next query.
        synced_ = Now();
    }
    // Needed even when the walk was skipped, since the noted colliders above may have been
    // reshaped without any transform changing.
    colliders_->RefreshTree();
}

void PhysicsWorld::Record(Vector2 origin, Vector2 direction, float distance, const RaycastHit2D& hit) {
    if (!recordRays) return;
    // An endless ray is drawn 1000 units long. The direction is normalized because callers may
    // pass one of any length, while distances are in world units.
    float shown = std::isfinite(distance) ? distance : 1000.0f;
    Vector2 end = hit ? origin + direction.normalized() * hit.distance : origin + direction.normalized() * shown;
    // Grows with each cast until DrawDebug empties it, so recording is meant to go together with
    // regular drawing.
    rays_.push_back({origin, end, static_cast<bool>(hit)});
}

void PhysicsWorld::DrawDebug(PhysicsDebugDraw& draw) {
    // The full sync, fields included, so sizes and layers changed since the last step are drawn as
    // they are now.
    SyncTransforms();
    for (int slot = 0; slot < colliders_->size(); ++slot) {
        const ColliderProxy& p = (*colliders_)[slot];
        if (!p.alive()) continue;
        if (p.shape.isCircle()) {
            draw.DrawCircle(*p.collider, FromB2(p.shape.center()), p.shape.radius());
            continue;
        }
        Vector2 corners[4];
        // Limits the count to what the corners array can hold.
        int count = std::min(p.shape.vertexCount(), 4);
        for (int i = 0; i < count; ++i) corners[i] = FromB2(p.shape.vertex(i));
        draw.DrawPolygon(*p.collider, corners, count);
    }
    for (const DebugRay& ray : rays_) draw.DrawRay(ray.from, ray.to, ray.hit);
    rays_.clear();
}

std::size_t PhysicsWorld::colliderCount() const {
    std::size_t n = 0;
    // The table's size includes released slots, so only the live ones are counted.
    for (int slot = 0; slot < colliders_->size(); ++slot) n += (*colliders_)[slot].alive() ? 1 : 0;
    return n;
}


}  // namespace dw
