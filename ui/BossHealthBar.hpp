#pragma once
#include "engine/core/World.hpp"

namespace dw {

class Text;

// The boss's health on the heads-up display: its panel shows while a boss
// fight runs (from the boss's Play to its death), names the boss, and its
// bar glides to the boss's share of health.
class BossHealthBar : public Behaviour {
public:
    Ref<GameObject> panel;  // shown while the fight runs
    Ref<Transform> bar;     // scaled along x, 0..1
    float lerpSpeed = 4;    // per second: the share of the gap the bar closes
    Ref<Text> nameLabel;    // shows the boss's name (its string table key)

    static void Reflect(TypeBuilder<BossHealthBar>& t);

    void Start() override;
    void Update() override;
};

}  // namespace dw
