#pragma once
#include "player/StatusItem.hpp"

namespace dw {

// Heals the submarine. It faces the way it drifts: right while its x grows,
// left otherwise (also standing still).
class HealthItem : public StatusItem {
public:
    int add = 45;  // health points added

    static void Reflect(TypeBuilder<HealthItem>& t);

    void Start() override;
    void FixedUpdate() override;

protected:
    void Apply(Player& player) override;

private:
    float lastX = 0;
};

}  // namespace dw
