#pragma once
#include <vector>

#include "engine/physics/ContactEvent.hpp"

namespace dw {

class BodyTable;
class ColliderTable;
class GameObject;

// Delivers gathered contact events to the running behaviours of each side:
// those on the collider's object and, when the collider sits on a child of
// its body, those on the body's object too. A side whose collider is no
// longer registered, or whose object is inactive or marked for removal,
// gets nothing, and neither does its partner: a callback that deletes or
// deactivates either side stops the rest of that event.
class ContactDispatcher {
public:
    ContactDispatcher(const ColliderTable& colliders, const BodyTable& bodies) : colliders_(colliders), bodies_(bodies) {}

    // Delivers every event, also those that callbacks append meanwhile, then clears the list.
    void Deliver(std::vector<ContactEvent>& events) const;

private:
    void DeliverSide(ContactKind kind, int self, int other) const;
    void DeliverTo(GameObject& receiver, ContactKind kind, int self, int other) const;
    bool Live(int slot) const;

    const ColliderTable& colliders_;
    const BodyTable& bodies_;
};

}  // namespace dw
