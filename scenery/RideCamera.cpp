/*
 * Reparents its object once; without a main camera, or when already its child, nothing changes.
 */
#include "scenery/RideCamera.hpp"

#include "engine/render/Camera.hpp"

namespace dw {

DW_COMPONENT(RideCamera);

void RideCamera::Start() {
    Camera* camera = Camera::main(world());
    if (camera && transform().parent() != &camera->transform()) transform().SetParent(&camera->transform(), false);
}

}  // namespace dw
