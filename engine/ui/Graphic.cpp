/*
 * Lists the tint and the raycast flag for the component's reflected fields.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/GameObject.hpp"

namespace dw {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace dw
