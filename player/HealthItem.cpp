/*
 * Heals through Player::AddHealth and compares x between fixed steps to choose its facing.
 */
#include "player/HealthItem.hpp"

#include <cmath>

#include "player/Player.hpp"

namespace dw {

DW_COMPONENT(HealthItem);

void HealthItem::Reflect(TypeBuilder<HealthItem>& t) { t.Inherit<StatusItem>().Field("add", &HealthItem::add); }

void HealthItem::Start() { lastX = transform().position().x; }

void HealthItem::FixedUpdate() {
    float x = transform().position().x;
    Vector3 scale = transform().localScale();
    // Only the sign changes: a scale of -2 moving right becomes 2, so the size stays.
    scale.x = x > lastX ? std::fabs(scale.x) : -std::fabs(scale.x);
    transform().SetLocalScale(scale);
    lastX = x;
}

void HealthItem::Apply(Player& player) { player.AddHealth(add); }

}  // namespace dw
