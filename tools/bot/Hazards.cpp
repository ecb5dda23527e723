/*
 * Tells whether an object hurts right now, and separately whether its place or timing has to be
 * followed ahead. Of() looks at components on the object itself, while Predicted() also searches
 * its parents, so a collider hanging from a mover counts as moving. Neither answer implies the
 * other, so a caller that wants moving hazards asks both.
 */
#include "tools/bot/Hazards.hpp"

#include "enemies/ChasingPlayer.hpp"
#include "enemies/FlameFire.hpp"
#include "enemies/JellyFish.hpp"
#include "enemies/Miner.hpp"
#include "enemies/MovingToPoints.hpp"
#include "enemies/ObstacleDamage.hpp"
#include "enemies/RotateAround.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/RaycastHit2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace dw {
namespace {

template <class T>
bool Running(const GameObject& o) {
    const T* b = o.GetComponentInParent<T>();
    return b && b->isActiveAndEnabled();
}

}  // namespace

Hazards::Kind Hazards::Of(const GameObject& o) {
    // A contact that is switched off or deals no damage doesn't settle the matter: the mine and
    // flame checks still follow.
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

// A miss has no collider to read, so the hit is tested first.
Hazards::Kind Hazards::Of(const RaycastHit2D& hit) { return hit ? Of(hit.collider->gameObject()) : Kind::None; }

bool Hazards::Predicted(const GameObject& o) {
    if (Running<FlameFire>(o) || Running<JellyFish>(o) || Running<MovingToPoints>(o) || Running<RotateAround>(o) ||
        Running<ChasingPlayer>(o))
        return true;
    const auto* body = o.GetComponentInParent<Rigidbody2D>();
    return body && body->isActiveAndEnabled() && body->bodyType == RigidbodyType2D::Dynamic;
}

bool Hazards::Predicted(const RaycastHit2D& hit) { return hit && Predicted(hit.collider->gameObject()); }

}  // namespace dw
