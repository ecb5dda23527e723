#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/World.hpp"

namespace dw {

class Image;

// The on-screen dash button's energy: a gauge that fills from the bottom
// with the submarine's dash energy, and the whole button dimmed while the
// energy is too short for a dash, so a touch player sees why a tap does nothing.
class DashEnergy : public Behaviour {
public:
    Ref<Image> gauge;                   // fillAmount follows the energy (vertical fill)
    Ref<Image> button;                  // the button's face, dimmed while the energy is short
    Ref<Image> icon;                    // its picture, dimmed with it
    float fullEnergy = 100;             // dash energy that fills the gauge
    Color dimmed{0.45f, 0.5f, 0.55f, 0.55f};  // tint of the face and the icon while the energy is short

    static void Reflect(TypeBuilder<DashEnergy>& t);

    void Update() override;
};

}  // namespace dw
