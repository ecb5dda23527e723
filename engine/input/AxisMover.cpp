/*
 * Each Update adds the real and virtual axis values, moves the object by that sum times speed and
 * frame time, and clamps it to the main camera's view if there is one.
 */
#include "engine/input/AxisMover.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/Camera.hpp"

namespace dw {

DW_COMPONENT(AxisMover);

void AxisMover::Reflect(TypeBuilder<AxisMover>& t) {
    t.Field("speed", &AxisMover::speed)
        .Field("horizontalAxis", &AxisMover::horizontalAxis)
        .Field("verticalAxis", &AxisMover::verticalAxis)
        .Field("margin", &AxisMover::margin);
}

void AxisMover::Update() {
    InputSystem* input = world().GetSystem<InputSystem>();
    if (!input) return;
    Vector2 axes{input->GetAxis(horizontalAxis) + input->virtualInput().GetAxis(horizontalAxis),
                 input->GetAxis(verticalAxis) + input->virtualInput().GetAxis(verticalAxis)};
    Vector3 p = transform().position() + Vector3(axes * (speed * time().deltaTime()));
    if (const Camera* camera = Camera::main(world())) {
        Rect view = camera->viewRect();
        // The max keeps the upper bound from falling below the lower one, which std::clamp
        // requires: with view.x 0, width 0.8 and margin 0.5, the bounds are 0.5 and 0.5 instead of
        // 0.5 and 0.3.
        p.x = std::clamp(p.x, view.x + margin, std::max(view.x + margin, view.x + view.width - margin));
        p.y = std::clamp(p.y, view.y + margin, std::max(view.y + margin, view.y + view.height - margin));
    }
    transform().SetPosition(p);
}

}  // namespace dw
