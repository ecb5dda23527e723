#pragma once
#include <vector>

#include "engine/core/World.hpp"

namespace dw {

// Keeps a target asleep (its gameplay behaviours and animation off, the
// object optionally hidden) until the player's submarine enters this
// trigger, then wakes it, once, and can slide it by a fixed offset. Its
// collider, body, picture and sounds stay as they are while it sleeps.
class TriggerObstacles : public Behaviour {
public:
    Ref<GameObject> target;            // the object to wake
    bool disableTargetOnStart = true;  // hide the target until the trigger fires
    bool moveObject = false;           // after waking, slide the target by localOffset
    float moveSpeed = 2;               // fraction of the slide covered per second
    Vector2 localOffset{0, 2};         // units the slide moves the target

    static void Reflect(TypeBuilder<TriggerObstacles>& t);

    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // Wakes the target and slides it; then switches this trigger off.
    Routine WakeCo();

    bool IsWorked() const { return isWorked; }

private:
    std::vector<Ref<Behaviour>> listMono;
    bool isWorked = false;
};

}  // namespace dw
