#pragma once
#include "engine/core/World.hpp"

namespace dw {

class Image;

// The shop's four bars for one submarine, read from its template so they
// always tell what is played: speed, health, dash energy and rocket damage,
// each as a share of the best any submarine has.
class SubmarineStats : public Behaviour {
public:
    Ref<GameObject> submarine;  // the submarine template
    Ref<Image> speedBar;        // filled from the left
    Ref<Image> healthBar;
    Ref<Image> energyBar;
    Ref<Image> rocketBar;
    float topSpeed = 4;         // units per second per unit of input that fills the bar
    float topHealth = 200;      // health points that fill the bar
    float topEnergy = 200;      // dash energy that fills the bar
    float topRocket = 200;      // rocket damage that fills the bar

    static void Reflect(TypeBuilder<SubmarineStats>& t);

    void Start() override;
};

}  // namespace dw
