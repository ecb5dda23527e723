#pragma once
#include "engine/core/World.hpp"

namespace dw {

// Hides its object unless the developer switch (--dev) is on: for buttons
// that fake or wipe progress, such as the map's unlock-all.
class DeveloperOnly : public Behaviour {
public:
    static void Reflect(TypeBuilder<DeveloperOnly>& /*t*/) {}

    void Awake() override;
};

}  // namespace dw
