#include "player/SpeedZone.hpp"

namespace dw {

DW_COMPONENT(SpeedZone);

// Computed once, so turning the zone later leaves the push unchanged.
void SpeedZone::Start() { finalSpeed = transform().right() * speedMultiple; }

}  // namespace dw
