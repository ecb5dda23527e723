#include "enemies/LaserControllerTrigger.hpp"

#include "enemies/LaserController.hpp"
#include "engine/physics/Collider2D.hpp"
#include "player/Player.hpp"

namespace dw {

DW_COMPONENT(LaserControllerTrigger);

void LaserControllerTrigger::Reflect(TypeBuilder<LaserControllerTrigger>& t) {
    // Scene data names the component by its "type" key, so the field goes by another name there.
    t.Field("triggerType", &LaserControllerTrigger::type, {"Start", "End"})
        .Field("LaserContrl", &LaserControllerTrigger::LaserContrl);
}

void LaserControllerTrigger::OnTriggerEnter2D(Collider2D& other) {
    if (!LaserContrl || !other.gameObject().GetComponent<Player>()) return;
    if (type == Type::Start) {
        LaserContrl->Working();
    } else {
        LaserContrl->Stop();
    }
}

}  // namespace dw
