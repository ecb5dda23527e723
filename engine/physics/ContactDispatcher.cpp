#include "engine/physics/ContactDispatcher.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/BodyTable.hpp"
#include "engine/physics/ColliderTable.hpp"

namespace dw {
namespace {

std::uint8_t CallsOf(ContactKind kind) {
    return kind == ContactKind::CollisionEnter || kind == ContactKind::CollisionExit ? kCollisionCalls : kTriggerCalls;
}

bool Listens(const Behaviour& b, std::uint8_t calls) { return b.isActiveAndEnabled() && b.Defines(calls); }

void Call(Behaviour& b, ContactKind kind, Collider2D& other) {
    switch (kind) {
        case ContactKind::TriggerEnter: b.OnTriggerEnter2D(other); break;
        case ContactKind::TriggerStay: b.OnTriggerStay2D(other); break;
        case ContactKind::TriggerExit: b.OnTriggerExit2D(other); break;
        case ContactKind::CollisionEnter: b.OnCollisionEnter2D(other); break;
        case ContactKind::CollisionExit: b.OnCollisionExit2D(other); break;
    }
}

}  // namespace

ContactDispatcher::ContactDispatcher(const ColliderTable& colliders, const BodyTable& bodies)
    : colliders_(colliders), bodies_(bodies) {}

std::uint8_t ContactDispatcher::HeardCalls(const ColliderProxy& p, const BodyTable& bodies) {
    std::uint8_t calls = p.object->definedCalls();
    if (p.body >= 0) calls |= bodies[p.body].object->definedCalls();
    return calls;
}

void ContactDispatcher::Deliver(std::vector<ContactEvent>& events) const {
    // Callbacks may append (a fixture destroyed by a deactivation ends its
    // contact): walk by index and copy each event before calling out.
    for (std::size_t i = 0; i < events.size(); ++i) {
        ContactEvent e = events[i];
        if (!Live(e.a) || !Live(e.b)) continue;
        std::uint8_t calls = CallsOf(e.kind);
        if (!((colliders_[e.a].heard | colliders_[e.b].heard) & calls)) continue;
        DeliverSide(e.kind, e.a, e.b);
        DeliverSide(e.kind, e.b, e.a);
    }
    events.clear();
}

bool ContactDispatcher::Live(int slot) const {
    // A registered collider is running (disabling or deactivating it
    // unregisters it at once); removal, though, waits for the frame's end.
    return colliders_.Live(slot) && !colliders_[slot].object->destroyed();
}

void ContactDispatcher::DeliverSide(ContactKind kind, int self, int other) const {
    if (!Live(self) || !Live(other)) return;
    const ColliderProxy& p = colliders_[self];
    GameObject* own = p.object;
    const BodyRecord* body = p.body >= 0 ? &bodies_[p.body] : nullptr;
    // The side's own collider and body are known to be silent: skipped without reading them.
    Silent known{p.collider, body ? body->rb : nullptr};
    DeliverTo(*own, kind, self, other, known);
    if (body && body->object != own && Live(self) && Live(other)) DeliverTo(*body->object, kind, self, other, known);
}

void ContactDispatcher::DeliverTo(GameObject& receiver, ContactKind kind, int self, int other, Silent known) const {
    const std::uint8_t calls = CallsOf(kind);
    if (!(receiver.definedCalls() & calls)) return;
    // A callback may add components (the list grows) or end either side.
    for (std::size_t i = 0; i < receiver.components().size(); ++i) {
        Behaviour* b = receiver.components()[i].get();
        if (b == known.collider || b == known.body || !Listens(*b, calls)) continue;
        Call(*b, kind, *colliders_[other].collider);
        if (!Live(self) || !Live(other)) return;
    }
}

}  // namespace dw
