/*
 * Flies a rocket through stages that Update picks anew each frame: searching ahead, homing on what
 * was found, sweeping to a lane point, and returning to the owner. The stages hand over through
 * shared flags: Search sets isDetect and target, Home sets stopChasingTarget, and SweepToLane sets
 * canGoBack. Init has to run before the first frame, because Start and Search use the direction it
 * stores. Hits, damage, arrival at the owner and distance from the player all end in deactivation.
 */
#include "enemies/RocketSpecial.hpp"

#include <cmath>

#include "enemies/PlayerFacing.hpp"
#include "enemies/Submarine.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "player/Player.hpp"
#include "player/RocketLaunch.hpp"
#include "session/PlaySession.hpp"

namespace dw {

DW_COMPONENT(RocketSpecial);

namespace {

constexpr float kArrivedDistance = 0.2f;  // units from a lane point or the owner at which that leg ends
constexpr float kLaneBehind = 5;          // units beside the camera centre, behind the player, of a lane point
constexpr float kLaneSpacing = 2;         // units between lanes at the lane point

float DegreesTowards(Vector2 delta) { return std::atan2(delta.y, delta.x) * Mathf::Rad2Deg; }

}  // namespace

void RocketSpecial::Reflect(TypeBuilder<RocketSpecial>& t) {
    t.Field("typeBullet", &RocketSpecial::typeBullet, {"Track", "Normal"})
        .Field("targetLayer", &RocketSpecial::targetLayer)
        .Field("speed", &RocketSpecial::speed)
        .Field("isUseRadar", &RocketSpecial::isUseRadar)
        .Field("radarRadius", &RocketSpecial::radarRadius)
        .Field("stopChasingPlayerDistance", &RocketSpecial::stopChasingPlayerDistance)
        .Field("ExplosionFX", &RocketSpecial::ExplosionFX)
        .Field("damageToGive", &RocketSpecial::damageToGive)
        .Field("destroyDistancePlayer", &RocketSpecial::destroyDistancePlayer)
        .Field("soundEngine", &RocketSpecial::soundEngine)
        .Method("NextTarget", &RocketSpecial::NextTarget);
}

void RocketSpecial::Init(Vector2 _direction, float _acc, bool, GameObject* goBackTo, POS _attackPos, Submarine* boss) {
    direction = _direction;
    acc = _acc;
    attackPos = _attackPos;
    owner = goBackTo;
    ownerBoss = boss;
    // Multiplies the speed already there, so a second call would scale it again: speed 2 with acc
    // 1 becomes 2.6.
    speed *= acc * 0.3f + 1;
}

// With canGoBack cleared, Update falls through to SweepToLane; clearing waiting lets the next
// arrival at the owner switch the rocket off.
void RocketSpecial::NextTarget() {
    canGoBack = false;
    waiting = false;
}

void RocketSpecial::OnEnable() { isDetect = false; }

void RocketSpecial::Start() {
    if (typeBullet == Type::Track) FaceLaunchDirection(transform(), direction);
    _soundEngine = StartEngine(gameObject(), soundEngine);
}

Vector2 RocketSpecial::LanePoint() const {
    Camera* camera = Camera::main(world());
    Vector2 centre = camera ? Vector2(camera->transform().position()) : Vector2::zero();
    // As the lanes have always been laid out: Up lies below the centre and Down above it.
    float lane = attackPos == POS::Up ? -kLaneSpacing : attackPos == POS::Down ? kLaneSpacing : 0.0f;
    // For a camera centre of (10, 0), a player facing right and lane Up, the point is (5, -2);
    // facing left it is (15, -2).
    return centre + Vector2{-kLaneBehind * PlayerSide(), lane};
}

void RocketSpecial::Update() {
    const float dt = time().deltaTime();
    // While the radar is on and has found nothing, the later stages are not reached, so the rocket
    // flies straight on until it finds, hits or is switched off.
    if (!isDetect && isUseRadar) Search(dt);
    else if (target && !stopChasingTarget) Home(dt);
    else if (canGoBack) Return(dt);
    else SweepToLane(dt);
    // A stage may have just switched the rocket off, which leaves nothing to check.
    if (!gameObject().activeSelf()) return;

    PlaySession* play = PlaySession::Current;
    const Player* player = play ? play->player.get() : nullptr;
    if (!player) return;
    Vector2 away = Vector2(transform().position()) - Vector2(player->transform().position());
    if (away.magnitude() > destroyDistancePlayer) SwitchOff();
}

void RocketSpecial::Search(float dt) {
    // The circle starts at the rocket and reaches ahead: radarRadius 3 covers 0 to 6 units along a
    // direction of length 1.
    Vector2 centre = Vector2(transform().position()) + direction * radarRadius;
    if (Collider2D* found = Physics2D::OverlapCircle(world(), centre, radarRadius, targetLayer)) {
        isDetect = true;
        target = &found->transform();
    }
    transform().Translate(Vector3(transform().right() * (speed * dt)));
}

void RocketSpecial::Home(float dt) {
    Vector2 goal = target->position();
    MoveTowards(goal, speed * dt);
    Vector2 at = transform().position();
    // On the goal itself there is no direction to face, so the last rotation is kept.
    if (at != goal) transform().SetRotation(DegreesTowards(goal - at));
    // The chase ends for good once this is set: a target that moves away again is not followed.
    if (Vector2::Distance(at, goal) < stopChasingPlayerDistance) stopChasingTarget = true;
}

void RocketSpecial::Return(float dt) {
    // Placed in a level without Init, or fired by something since removed: nothing to return to.
    if (!owner) {
        SwitchOff();
        return;
    }
    Vector2 goal = owner->transform().position();
    FaceTowards(goal);
    // The way back runs at twice the speed. While waiting is set the rocket stays active and keeps
    // following its owner.
    MoveTowards(goal, 2 * speed * dt);
    if (Vector2::Distance(transform().position(), goal) < kArrivedDistance && !waiting) SwitchOff();
}

void RocketSpecial::SweepToLane(float dt) {
    Vector2 goal = LanePoint();
    FaceTowards(goal);
    MoveTowards(goal, speed * dt);
    if (Vector2::Distance(transform().position(), goal) < kArrivedDistance) canGoBack = true;
}

void RocketSpecial::MoveTowards(Vector2 point, float step) {
    Vector2 at = Vector2::MoveTowards(transform().position(), point, step);
    // Only x and y move; z is kept so the rocket stays at its drawing depth.
    transform().SetPosition(Vector3(at.x, at.y, transform().position().z));
}

void RocketSpecial::FaceTowards(Vector2 point) {
    Vector2 delta = point - Vector2(transform().position());
    if (delta.sqrMagnitude() > 0) transform().SetRotation(DegreesTowards(delta));
}

void RocketSpecial::OnTriggerEnter2D(Collider2D& other) {
    GameObject& hit = other.gameObject();
    const bool outside = !InMask(targetLayer, hit.layer);
    // The line reads "True" for a layer it ignores, as it always has.
    Log::Info(outside ? "True" : "False");
    if (outside) return;
    // Something that can take damage gets the effect and the hit, and the rocket ends. Another
    // object of the target layers, unless it holds a Player, makes the rocket send "Dead" upwards
    // instead.
    if (auto* contract = hit.GetComponent<ICanTakeDamage>()) {
        if (ExplosionFX) world().Instantiate(*ExplosionFX, hit.transform().position(), 0);
        contract->TakeDamage(damageToGive, Vector2::zero(), &gameObject());
        SwitchOff();
        return;
    }
    if (!hit.GetComponent<Player>()) gameObject().SendMessageUpwards("Dead");
}

void RocketSpecial::TakeDamage(int, Vector2, GameObject*) { SwitchOff(); }

void RocketSpecial::SwitchOff() { gameObject().SetActive(false); }

}  // namespace dw
