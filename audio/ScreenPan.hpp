#pragma once
#include "engine/core/World.hpp"

namespace dw {

class AudioSource;

// Sets the pan of its object's audio source from where the object is on
// screen, every frame: a hazard on the right sounds from the right, and a
// mover that crosses the screen crosses between the speakers.
class ScreenPan : public Behaviour {
public:
    float reach = 0.8f;  // pan at the screen's edges, 0..1; the far speaker never falls quite silent

    static void Reflect(TypeBuilder<ScreenPan>& t) { t.Field("reach", &ScreenPan::reach); }

    void Awake() override;
    void Update() override;

    // The pan of a sound at this place in the world as the main camera shows it, -reach .. reach;
    // 0 without a camera.
    static float At(const World& world, const Vector3& where, float reach = 0.8f);

private:
    AudioSource* source_ = nullptr;
};

}  // namespace dw
