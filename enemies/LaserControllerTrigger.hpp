#pragma once
#include "engine/core/World.hpp"

namespace dw {

class LaserController;

// A trigger area that starts or ends a laser field when the player's
// submarine enters it; other colliders are ignored.
class LaserControllerTrigger : public Behaviour {
public:
    enum class Type { Start = 0, End = 1 };

    Type type = Type::Start;           // "triggerType" in scene data
    Ref<LaserController> LaserContrl;  // the field this area starts or ends

    static void Reflect(TypeBuilder<LaserControllerTrigger>& t);

    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace dw
