#include "tools/bot/Hazards.hpp"

#include "enemies/FlameFire.hpp"
#include "enemies/LaserTrap.hpp"
#include "enemies/Miner.hpp"
#include "enemies/ObstacleDamage.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/RaycastHit2D.hpp"

namespace dw {

Hazards::Kind Hazards::Of(const GameObject& o) {
    if (const auto* contact = o.GetComponent<ObstacleDamage>();
        contact && contact->isActiveAndEnabled() && contact->dealDamage > 0) {
        return contact->canBeKill ? Kind::Killable : Kind::Hurts;
    }
    if (const auto* mine = o.GetComponent<Miner>(); mine && mine->isActiveAndEnabled() && !mine->Exploded()) {
        return Kind::Hurts;
    }
    if (const auto* flame = o.GetComponent<FlameFire>(); flame && flame->isActiveAndEnabled()) return Kind::Hurts;
    return Kind::None;
}

Hazards::Kind Hazards::Of(const RaycastHit2D& hit) { return hit ? Of(hit.collider->gameObject()) : Kind::None; }

void Hazards::LaserHeights(const World& world, std::vector<float>& heights) {
    heights.clear();
    // Traps show only while their field works, so a level without a running field finds none.
    for (const LaserTrap* trap : world.FindObjectsOfType<LaserTrap>()) {
        if (trap->IsWarning() || trap->IsLive()) heights.push_back(trap->transform().position().y);
    }
}

}  // namespace dw
