#pragma once
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/TypeInfo.hpp"

namespace dw {

// Moves its object by two named axes, the engine's own plus the on-screen
// controls' (as the game reads them), kept inside the main camera's view.
// For demos and tests of the input path.
class AxisMover : public Behaviour {
public:
    float speed = 4;                        // world units per second at full deflection
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float margin = 0.5f;                    // world units kept from the view's edges

    static void Reflect(TypeBuilder<AxisMover>& t);

    void Update() override;
};

}  // namespace dw
