/*
 * Asks the world once, at start, for the delayed removal.
 */
#include "scenery/AutoDestroy.hpp"

namespace dw {

DW_COMPONENT(AutoDestroy);

void AutoDestroy::Start() { world().Destroy(&gameObject(), time); }

}  // namespace dw
