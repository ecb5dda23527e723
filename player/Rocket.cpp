/*
 * Moves a rocket in one of four ways each frame: searching, homing, returning or flying straight.
 * Init comes first, from the launcher; Start then sets the facing and the engine sound. Search
 * hands its find to Home through target and isDetect, and Home finishes by setting
 * stopChasingTarget, after which the rocket returns or flies on. A hit on something damageable,
 * damage taken, arrival at the launcher and too great a distance from the player all end in
 * SwitchOff.
 */
#include "player/Rocket.hpp"

#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "player/Player.hpp"
#include "player/RocketLaunch.hpp"
#include "session/PlaySession.hpp"

namespace dw {

DW_COMPONENT(Rocket);

namespace {

constexpr float kGoBackDelay = 1.25f;   // seconds after launch before a returning rocket turns back
constexpr float kArrivedDistance = 0.2f;  // units from the launcher at which a return ends

float DegreesTowards(Vector2 delta) { return std::atan2(delta.y, delta.x) * Mathf::Rad2Deg; }

}  // namespace

void Rocket::Reflect(TypeBuilder<Rocket>& t) {
    t.Field("typeBullet", &Rocket::typeBullet, {"Track", "Normal"})
        .Field("targetLayer", &Rocket::targetLayer)
        .Field("speed", &Rocket::speed)
        .Field("isUseRadar", &Rocket::isUseRadar)
        .Field("radarRadius", &Rocket::radarRadius)
        .Field("stopChasingPlayerDistance", &Rocket::stopChasingPlayerDistance)
        .Field("ExplosionFX", &Rocket::ExplosionFX)
        .Field("soundExplosion", &Rocket::soundExplosion)
        .Field("damageToGive", &Rocket::damageToGive)
        .Field("destroyDistancePlayer", &Rocket::destroyDistancePlayer)
        .Field("soundEngine", &Rocket::soundEngine)
        .Method("GoBack", &Rocket::GoBack);
}

// Speed is multiplied in place, so a second call would scale it again: a speed of 10 with _acc 1
// becomes (0.3 + 1) * 10 = 13. The launcher is stored only when a return is wanted, and canGoBack
// stays false until the delayed GoBack call sets it.
void Rocket::Init(Vector2 _direction, float _acc, bool _canGoBack, GameObject* _goBackTo, bool useRadar) {
    direction = _direction;
    acc = _acc;
    speed = (acc * 0.3f + 1) * speed;
    isUseRadar = useRadar;
    if (_canGoBack) {
        Invoke("GoBack", kGoBackDelay);
        gobackToThis = _goBackTo;
    }
}

void Rocket::OnEnable() { isDetect = false; }

void Rocket::Start() {
    if (typeBullet == Type::Track) FaceLaunchDirection(transform(), direction);
    _soundEngine = StartEngine(gameObject(), soundEngine);
}

void Rocket::Update() {
    const float dt = time().deltaTime();
    // The first matching case wins, so a rocket that is still searching or homing does not turn
    // back even after GoBack has run.
    if (isUseRadar && !isDetect) Search(dt);
    else if (target && !stopChasingTarget) Home(dt);
    else if (canGoBack) Return(dt);
    else Forward(dt);
    // Return may just have switched the rocket off, and then the distance check has nothing left
    // to do.
    if (!gameObject().activeSelf()) return;

    // Without a submarine there is nothing to measure from: the rocket flies on.
    PlaySession* play = PlaySession::Current;
    dw::Player* player = play ? play->player.get() : nullptr;
    if (!player) return;
    Vector2 away = Vector2(transform().position()) - Vector2(player->transform().position());
    if (away.magnitude() > destroyDistancePlayer) SwitchOff();
}

void Rocket::Search(float dt) {
    // With a direction of length 1 and a radius of 3, the circle reaches from the rocket itself to
    // 6 units ahead.
    Vector2 centre = Vector2(transform().position()) + direction * radarRadius;
    RaycastHit2D hit = Physics2D::CircleCast(world(), centre, radarRadius, Vector2::zero(), 0, targetLayer);
    if (hit) {
        isDetect = true;
        target = &hit.collider->gameObject();
    }
    // The rocket flies straight even on the frame it detects something; homing starts with the
    // next Update.
    Forward(dt);
}

void Rocket::Home(float dt) {
    Vector2 goal = target->transform().position();
    Vector2 at = Vector2::MoveTowards(transform().position(), goal, speed * dt);
    transform().SetPosition(Vector3(at.x, at.y, transform().position().z));
    transform().SetRotation(DegreesTowards(goal - at));
    // Measured after the move. From the next frame on, Update picks Return or Forward instead, so
    // the rocket no longer follows a target that dodges at close range.
    if (Vector2::Distance(at, goal) < stopChasingPlayerDistance) stopChasingTarget = true;
}

void Rocket::Return(float dt) {
    // A launcher that is gone or switched off has nothing to come back to: fly on as a plain rocket.
    if (!gobackToThis || !gobackToThis->activeInHierarchy()) {
        canGoBack = false;
        Forward(dt);
        return;
    }
    Vector2 goal = gobackToThis->transform().position();
    FaceTowards(goal);
    Vector2 at = Vector2::MoveTowards(transform().position(), goal, speed * dt);
    transform().SetPosition(Vector3(at.x, at.y, transform().position().z));
    if (Vector2::Distance(at, goal) < kArrivedDistance) SwitchOff();
}

void Rocket::Forward(float dt) { transform().Translate(Vector3(transform().right() * (speed * dt))); }

void Rocket::FaceTowards(Vector2 point) {
    Vector2 delta = point - Vector2(transform().position());
    // At the point itself there is no direction: atan2(0, 0) gives 0 and would snap the rocket to
    // face right, so the old rotation is kept.
    if (delta.sqrMagnitude() > 0) transform().SetRotation(DegreesTowards(delta));
}

void Rocket::OnTriggerEnter2D(Collider2D& other) {
    GameObject& hit = other.gameObject();
    if (!InMask(targetLayer, hit.layer)) return;
    auto* contract = hit.GetComponent<ICanTakeDamage>();
    if (!contract) {
        gameObject().SendMessageUpwards("Dead");
        return;
    }
    if (ExplosionFX) world().Instantiate(*ExplosionFX, hit.transform().position(), 0);
    contract->TakeDamage(damageToGive, Vector2::zero(), &gameObject());
    SwitchOff();
}

void Rocket::TakeDamage(int, Vector2, GameObject*) { SwitchOff(); }

void Rocket::SwitchOff() { gameObject().SetActive(false); }

}  // namespace dw
