#pragma once

namespace dw {

enum class ContactKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

// One contact report between two collider slots, gathered during a fixed
// step and delivered to both sides after it.
struct ContactEvent {
    ContactKind kind;
    int a;
    int b;
};

}  // namespace dw
