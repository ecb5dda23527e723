#include "enemies/Miner.hpp"

#include <algorithm>
#include <cmath>

#include "scenery/ScreenShake.hpp"
#include "audio/SoundManager.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "session/GlobalValue.hpp"

namespace dw {

DW_COMPONENT(Miner);

namespace {

constexpr float kBlastShake = 0.18f;        // world units the view shakes by when a mine goes off
constexpr float kMinFalloff = 0.2f;        // the blast's edge still deals a fifth
constexpr float kSteadyLightAlpha = 0.6f;  // the light's opacity when it stays on instead of blinking

}  // namespace

void Miner::Reflect(TypeBuilder<Miner>& t) {
    t.Field("sprite", &Miner::sprite)
        .Field("blinking", &Miner::blinking)
        .Field("imageOn", &Miner::imageOn)
        .Field("imageOff", &Miner::imageOff)
        .Field("delayOn", &Miner::delayOn)
        .Field("delayOff", &Miner::delayOff)
        .Field("ExplosionFX", &Miner::ExplosionFX)
        .Field("soundDestroy", &Miner::soundDestroy)
        .Field("circle100px", &Miner::circle100px)
        .Field("canMakeDamage", &Miner::canMakeDamage)
        .Field("damageFromCenter", &Miner::damageFromCenter)
        .Field("radius", &Miner::radius)
        .Field("targetLayer", &Miner::targetLayer)
        .Method("UpdateImage", &Miner::UpdateImage);
}

void Miner::Start() {
    // Taken before ShowLight first changes the tint. The dimmed alpha is worked out from this
    // stored colour each time, so repeated calls do not make the light fainter and fainter.
    if (sprite) litColor = sprite->color;
    if (blinking) {
        // The light starts off, so the first wait is delayOn. With the defaults it is then off for
        // 0.8 s and on for 0.2 s, a blink each second.
        Invoke("UpdateImage", isImageOn ? delayOff : delayOn);
        ShowLight();
    }
    if (circle100px) {
        auto* circle = GetComponent<CircleCollider2D>();
        // The circle is one unit across, so its scale equals the trigger's diameter: a radius of
        // 0.5 gives scale 1. Without a circle collider the scale is 1.
        float across = circle ? circle->radius * 2 : 1;
        circle100px->SetLocalScale(Vector3::one() * across);
    }
}

void Miner::UpdateImage() {
    isImageOn = !isImageOn;
    ShowLight();
    Invoke("UpdateImage", isImageOn ? delayOff : delayOn);
}

void Miner::ShowLight() {
    if (!sprite) return;
    if (GlobalValue::ReducedFlashing()) {
        // For players who asked for less flashing: the light stays on, dimmed.
        sprite->sprite = imageOn;
        sprite->color = Color{litColor.r, litColor.g, litColor.b, litColor.a * kSteadyLightAlpha};
        return;
    }
    sprite->sprite = isImageOn ? imageOn : imageOff;
    sprite->color = litColor;
}

void Miner::OnTriggerEnter2D(Collider2D& other) {
    if (InMask(targetLayer, other.gameObject().layer)) TakeDamage(0, Vector2::zero(), &other.gameObject());
}

void Miner::TakeDamage(int, Vector2, GameObject*) {
    if (exploded) return;
    exploded = true;
    if (ExplosionFX) world().Instantiate(*ExplosionFX, transform().position(), 0);
    ScreenShake::Kick(world(), kBlastShake, 0.35f);
    if (canMakeDamage) CheckDamage();
    SoundManager::PlaySfxAt(soundDestroy, transform().position());
    gameObject().SetActive(false);
}

int Miner::DamageAt(float distance) const {
    // A blast without reach hurts only what touches the mine, at full strength.
    float falloff = radius > 0 ? std::max((radius - distance) / radius, kMinFalloff) : 1;
    return static_cast<int>(std::lround(damageFromCenter * falloff));
}

void Miner::CheckDamage() {
    Vector2 center = transform().position();
    for (Collider2D* hit : Physics2D::OverlapCircleAll(world(), center, std::max(radius, 0.0f), targetLayer)) {
        // An earlier target's reaction (a chained mine) may have switched this one off already.
        if (!hit->gameObject().activeInHierarchy()) continue;
        auto* target = hit->gameObject().GetComponent<ICanTakeDamage>();
        if (!target) continue;
        // Measured to the nearest point of the collider instead of its centre, so a large target
        // is hurt according to its closest part.
        float dist = Vector2::Distance(center, hit->ClosestPoint(center));
        target->TakeDamage(DamageAt(dist), Vector2::zero(), &gameObject());
    }
}

}  // namespace dw
