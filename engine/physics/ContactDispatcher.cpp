#include "engine/physics/ContactDispatcher.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/BodyTable.hpp"
#include "engine/physics/ColliderTable.hpp"

namespace dw {
namespace {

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

void ContactDispatcher::Deliver(std::vector<ContactEvent>& events) const {
    // Callbacks may append (a fixture destroyed by a deactivation ends its
    // contact): walk by index and copy each event before calling out.
    for (std::size_t i = 0; i < events.size(); ++i) {
        ContactEvent e = events[i];
        DeliverSide(e.kind, e.a, e.b);
        DeliverSide(e.kind, e.b, e.a);
    }
    events.clear();
}

bool ContactDispatcher::Live(int slot) const {
    if (!colliders_.Live(slot)) return false;
    const Collider2D& c = *colliders_[slot].collider;
    return c.isActiveAndEnabled() && !c.gameObject().destroyed();
}

void ContactDispatcher::DeliverSide(ContactKind kind, int self, int other) const {
    if (!Live(self) || !Live(other)) return;
    GameObject& own = colliders_[self].collider->gameObject();
    GameObject* bodyObject = nullptr;
    if (int body = colliders_[self].body; body >= 0) bodyObject = &bodies_[body].rb->gameObject();
    DeliverTo(own, kind, self, other);
    if (bodyObject && bodyObject != &own) DeliverTo(*bodyObject, kind, self, other);
}

void ContactDispatcher::DeliverTo(GameObject& receiver, ContactKind kind, int self, int other) const {
    // A callback may add components (the list grows) or end either side.
    for (std::size_t i = 0; i < receiver.components().size(); ++i) {
        if (!Live(self) || !Live(other)) return;
        Behaviour& b = *receiver.components()[i];
        if (b.isActiveAndEnabled()) Call(b, kind, *colliders_[other].collider);
    }
}

}  // namespace dw
