#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/ContactEvent.hpp"

namespace dw {

class Behaviour;
class BodyTable;
class ColliderTable;
class GameObject;
struct ColliderProxy;

// Delivers gathered contact events to the running behaviours of each side:
// those on the collider's object and, when the collider sits on a child of
// its body, those on the body's object too. A side whose collider is no
// longer registered, or whose object is inactive or marked for removal,
// gets nothing, and neither does its partner: a callback that deletes or
// deactivates either side stops the rest of that event. Only behaviours
// whose class defines a call of the event's kind are called.
class ContactDispatcher {
public:
    ContactDispatcher(const ColliderTable& colliders, const BodyTable& bodies);

    // The BehaviourCall bits that the classes of the behaviours receiving
    // the collider's contacts (on its object, and on its body's object)
    // define: an event that nobody on either side hears need not be made.
    static std::uint8_t HeardCalls(const ColliderProxy& collider, const BodyTable& bodies);

    // Delivers every event, also those that callbacks append meanwhile, then clears the list.
    void Deliver(std::vector<ContactEvent>& events) const;

private:
    void DeliverSide(ContactKind kind, int self, int other) const;
    struct Silent {
        const Behaviour* collider;
        const Behaviour* body;
    };
    void DeliverTo(GameObject& receiver, ContactKind kind, int self, int other, Silent known) const;
    bool Live(int slot) const;

    const ColliderTable& colliders_;
    const BodyTable& bodies_;
};

}  // namespace dw
