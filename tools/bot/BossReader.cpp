#include "tools/bot/BossReader.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "enemies/LaserBeam.hpp"
#include "enemies/RocketSpecial.hpp"
#include "enemies/Submarine.hpp"
#include "engine/core/ScratchList.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Animator.hpp"
#include "flow/GameManager.hpp"
#include "player/Player.hpp"
#include "player/Rocket.hpp"

namespace dw {
namespace {

constexpr float kStep = 0.05f;            // seconds between two looks along a way
constexpr float kMargin = 0.2f;           // units kept clear of a rocket's or a beam's edge
constexpr float kRocketHalfLength = 0.35f;
constexpr float kRocketHalfHeight = 0.12f;
constexpr float kDangerWeight = 40;       // what meeting a rocket or the beam costs a height, against lanes' open water
constexpr float kAimWeight = 3;           // the pull of the height that lines a shot up
constexpr float kAimReach = 1.2f;         // units around that height that still feel its pull
constexpr float kBeamSeconds = 1.6f;      // a beam's charge and fire, with room to spare
constexpr float kBeamWarning = 1.5f;      // seconds before a scripted beam from which it is avoided
constexpr float kFightOffset = -1;        // units behind the camera centre the submarine fights from
constexpr float kBlinkPadding = 0.1f;     // seconds a shot arrives after the blink ends, to be sure
constexpr float kBeamReach = 1e6f;        // the beam crosses the whole view ahead of the boss
constexpr float kRamWithin = 0.4f;        // seconds: a rocket ahead this close is rammed with a dash

}  // namespace

void BossReader::Read(const Player& player, float rocketSpeedGuess, float aimError) {
    aimError_ = aimError;
    threats_.clear();
    aiming_ = false;
    linedUp_ = false;
    boss_ = nullptr;
    GameManager* game = GameManager::Instance;
    const Submarine* boss = game ? game->session.boss.get() : nullptr;
    if (!boss) return;
    fromY_ = player.transform().position().y;
    climb_ = player.moveSpeed;
    hullHalfHeight_ = player.boundSize.y / 2;
    // Rockets in flight outlive their boss.
    ReadRockets(player, rocketSpeedGuess);
    if (boss->isDead || !boss->gameObject().activeInHierarchy()) return;
    boss_ = boss;
    ReadBoss(*boss, player);
}

float BossReader::BossHeightIn(float t) const {
    float y = bossY_, direction = bossRising_ ? 1.0f : -1.0f, left = t * bossSpeed_;
    for (int turn = 0; turn < 4 && left > 0; ++turn) {
        float limit = direction > 0 ? bossUp_ : bossDown_;
        float room = std::max(0.0f, (limit - y) * direction);
        if (room >= left) return y + direction * left;
        y = limit;
        left -= room;
        direction = -direction;
    }
    return y;
}

float BossReader::SecondsToReach(float y) const {
    if (bossSpeed_ <= 0) return horizon_ * 10;
    float path = bossRising_ ? (y >= bossY_ ? y - bossY_ : std::max(0.0f, bossUp_ - bossY_) + bossUp_ - y)
                             : (y <= bossY_ ? bossY_ - y : std::max(0.0f, bossY_ - bossDown_) + y - bossDown_);
    return path / bossSpeed_;
}

void BossReader::ReadBoss(const Submarine& boss, const Player& player) {
    bossY_ = boss.transform().position().y;
    bossUp_ = boss.UpPoint.y;
    bossDown_ = boss.DownPoint.y;
    bossSpeed_ = boss.movingYSpeed;
    bossRising_ = boss.isMovingUp;
    const double now = world_.time.time();
    if (boss.currentHealth < lastHealth_) hitTime_ = now;
    lastHealth_ = boss.currentHealth;
    ReadBeam(boss);

    const auto* box = boss.GetComponent<BoxCollider2D>();
    const Rocket* bullet = player.bullet.get();
    if (!box || !bullet || !boss.getClose) return;
    const Bounds hull = box->bounds();
    Vector2 at = player.transform().position();
    Vector2 muzzle = player.shootPoint ? Vector2(player.shootPoint->transform().position()) : at;
    // A shot flies at its template's speed times 1.3; the boss keeps pace with the camera.
    float closing = bullet->speed * 1.3f - player.moveConstantSpeed;
    float gap = hull.min().x - muzzle.x;
    if (closing <= 0 || gap <= 0 || hull.min().x - at.x > bullet->destroyDistancePlayer - 0.3f) return;
    float flight = gap / closing;
    float hitHeight = BossHeightIn(flight) + (hull.center.y - bossY_) + aimError_;
    aiming_ = true;
    aimAt_ = hitHeight - (muzzle.y - at.y);
    double blinkEnd = hitTime_ + boss.blinkingTime + kBlinkPadding;
    linedUp_ = std::fabs(muzzle.y - hitHeight) < hull.extents.y * 0.7f && now + flight > blinkEnd &&
               boss.offset2 <= boss.closeDistanceRocket + 0.5f;
}

void BossReader::ReadBeam(const Submarine& boss) {
    const LaserBeam* beam = boss.Laser ? boss.Laser->GetComponent<LaserBeam>() : nullptr;
    if (!beam || !beam->damageZone) return;
    const auto* zone = beam->damageZone->GetComponent<BoxCollider2D>();
    const float below = beam->damageZone->transform().position().y - bossY_;
    const Vector2 reach{kBeamReach, (zone ? zone->bounds().extents.y : 0.25f) + hullHalfHeight_ + kMargin};
    if (beam->Active()) threats_.push_back({{0, below}, {}, reach, 0, kBeamSeconds, true});
    const AttackOrder* order = boss.CurrentAttackOrder();
    const BossAttackSquence* next = boss.NextScriptedLane();
    if (!readsScript_ || !order || order->attackType != AttackType::Laser || !next) return;
    const float lane = next->attackPOS == POS::Up     ? bossUp_
                       : next->attackPOS == POS::Down ? bossDown_
                                                      : boss.MiddlePoint.y;
    float t = SecondsToReach(lane);
    if (t <= kBeamWarning) threats_.push_back({{0, below}, {}, reach, t, t + kBeamSeconds, true});
}

void BossReader::ReadRockets(const Player& player, float speedGuess) {
    const int layer = player.gameObject().layer;
    const Vector2 sub = player.transform().position();
    const Vector2 reach{player.boundSize.x / 2 + kRocketHalfLength, hullHalfHeight_ + kRocketHalfHeight + kMargin};
    auto add = [&](const Transform& rocket, float speed) {
        Vector2 at = rocket.position();
        Vector2 velocity = rocket.right() * (speed * speedGuess);
        threats_.push_back({{at.x - sub.x, at.y}, {velocity.x - player.velocity.x, velocity.y}, reach, 0, horizon_, false});
    };
    ScratchList<Rocket*> rockets;
    world_.FindObjectsOfType(*rockets);
    for (const Rocket* r : *rockets) {
        if (InMask(r->targetLayer, layer)) add(r->transform(), r->speed);
    }
    ScratchList<RocketSpecial*> specials;
    world_.FindObjectsOfType(*specials);
    for (const RocketSpecial* r : *specials) {
        add(r->transform(), r->canGoBack ? 2 * r->speed : r->speed);
    }
}

float BossReader::MeetsAt(const Threat& threat, float y) const {
    for (float t = threat.from; t <= threat.to; t += kStep) {
        float sub = fromY_ + std::clamp(y - fromY_, -climb_ * t, climb_ * t);
        float x = threat.at.x + threat.velocity.x * t;
        float height = threat.withBoss ? BossHeightIn(t) + threat.at.y : threat.at.y + threat.velocity.y * t;
        if (std::fabs(x) < threat.reach.x && std::fabs(height - sub) < threat.reach.y) return t;
    }
    return -1;
}

float BossReader::Value(float y) const {
    float value = aiming_ ? kAimWeight * std::max(0.0f, 1 - std::fabs(y - aimAt_) / kAimReach) : 0.0f;
    for (const Threat& threat : threats_) {
        // The sooner it would strike, the worse.
        if (float t = MeetsAt(threat, y); t >= 0) value -= kDangerWeight * (1 - 0.5f * std::min(t, horizon_) / horizon_);
    }
    return value;
}

bool BossReader::RamNow() const {
    // The dash's ram hits what it meets, a rocket too: a rocket about to strike from ahead is cleared so.
    return std::any_of(threats_.begin(), threats_.end(), [this](const Threat& t) {
        float when = t.withBoss ? -1 : MeetsAt(t, fromY_);
        return when >= 0 && when < kRamWithin && t.at.x > 0;
    });
}

float BossReader::CruiseOffset(float usual) const { return boss_ ? kFightOffset : usual; }

}  // namespace dw
