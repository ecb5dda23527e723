#pragma once
#include "engine/core/World.hpp"

namespace dw {

// Starts the splash advertisement on its first frame, asks for the splash
// each time the screen is drawn, and quits the app while Escape (the back
// key) is held.
class splash : public Behaviour {
public:
    static void Reflect(TypeBuilder<splash>& /*t*/) {}

    void Start() override;
    void Update() override;
    void LateUpdate() override;
};

}  // namespace dw
