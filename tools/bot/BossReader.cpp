#include "tools/bot/BossReader.hpp"

#include <algorithm>
#include <cmath>

#include "enemies/LaserBeam.hpp"
#include "enemies/RocketSpecial.hpp"
#include "enemies/Submarine.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Animator.hpp"
#include "flow/GameManager.hpp"
#include "player/Player.hpp"
#include "player/Rocket.hpp"

namespace dw {
namespace {

constexpr float kHorizon = 1.6f;          // seconds ahead a crossing counts
constexpr float kMargin = 0.2f;           // units kept clear of a rocket's or a beam's edge
constexpr float kRocketHalfLength = 0.35f;
constexpr float kRocketHalfHeight = 0.12f;
constexpr float kDangerWeight = 40;       // what a crossing or a beam costs a height, against lanes' open water
constexpr float kAimWeight = 3;           // the pull of the height that lines a shot up
constexpr float kAimReach = 1.2f;         // units around that height that still feel its pull
constexpr float kBeamSweep = 1.6f;        // units the boss carries its beam while it charges and fires
constexpr float kBeamWarning = 1.5f;      // seconds before a scripted beam at which it is avoided
constexpr float kFightOffset = -1;        // units behind the camera centre the submarine fights from
constexpr float kBlinkPadding = 0.1f;     // seconds a shot arrives after the blink ends, to be sure

}  // namespace

void BossReader::Read(const Player& player) {
    bands_.clear();
    aiming_ = false;
    linedUp_ = false;
    boss_ = nullptr;
    GameManager* game = GameManager::Instance;
    const Submarine* boss = game ? game->Submarine.get() : nullptr;
    if (!boss) return;
    // Rockets in flight outlive their boss.
    ReadRockets(player);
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
    if (bossSpeed_ <= 0) return kHorizon * 10;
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
    float hitHeight = BossHeightIn(flight) + (hull.center.y - bossY_);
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
    const float half = (zone ? zone->bounds().extents.y : 0.25f) + kMargin;
    auto avoid = [&](float y, float direction, float weight) {
        float far = y + direction * kBeamSweep;
        bands_.push_back({std::min(y, far) - half, std::max(y, far) + half, weight});
    };
    if (beam->Active()) avoid(bossY_ + below, bossRising_ ? 1.0f : -1.0f, kDangerWeight);
    const AttackOrder* order = boss.CurrentAttackOrder();
    const BossAttackSquence* next = boss.NextScriptedLane();
    if (!order || order->attackType != AttackType::Laser || !next) return;
    const float lane = next->attackPOS == POS::Up       ? bossUp_
                       : next->attackPOS == POS::Down   ? bossDown_
                                                        : boss.MiddlePoint.y;
    float t = SecondsToReach(lane);
    if (t > kBeamWarning) return;
    // After the top lane it heads down, after the bottom one up; the middle is crossed either way.
    float direction = next->attackPOS == POS::Up ? -1.0f : next->attackPOS == POS::Down ? 1.0f : (lane > bossY_ ? 1.0f : -1.0f);
    avoid(lane + below, direction, kDangerWeight * (1 - 0.5f * t / kBeamWarning));
}

void BossReader::ReadRockets(const Player& player) {
    const int layer = player.gameObject().layer;
    for (const Rocket* r : world_.FindObjectsOfType<Rocket>()) {
        if (!InMask(r->targetLayer, layer)) continue;
        AddCrossing(r->transform().position(), r->transform().right() * r->speed, player, kRocketHalfHeight);
    }
    for (const RocketSpecial* r : world_.FindObjectsOfType<RocketSpecial>()) {
        float speed = r->canGoBack ? 2 * r->speed : r->speed;
        AddCrossing(r->transform().position(), r->transform().right() * speed, player, kRocketHalfHeight);
    }
}

void BossReader::AddCrossing(Vector2 at, Vector2 velocity, const Player& player, float halfHeight) {
    Vector2 sub = player.transform().position();
    float closing = velocity.x - player.velocity.x;
    float dx = sub.x - at.x;
    float reach = player.boundSize.x / 2 + kRocketHalfLength;
    float enter = 0, leave = kHorizon;
    if (std::fabs(dx) > reach) {
        // Moving away along x, or keeping pace: it never crosses.
        if (closing == 0 || (dx > 0) != (closing > 0)) return;
        enter = (std::fabs(dx) - reach) / std::fabs(closing);
        leave = (std::fabs(dx) + reach) / std::fabs(closing);
    } else if (closing != 0) {
        leave = (reach - dx * (closing > 0 ? -1 : 1)) / std::fabs(closing);
    }
    if (enter > kHorizon) return;
    leave = std::min(leave, enter + kHorizon);
    float y0 = at.y + velocity.y * enter, y1 = at.y + velocity.y * leave;
    float half = player.boundSize.y / 2 + halfHeight + kMargin;
    bands_.push_back({std::min(y0, y1) - half, std::max(y0, y1) + half, kDangerWeight * (1 - 0.5f * enter / kHorizon)});
}

float BossReader::Value(float y) const {
    float value = aiming_ ? kAimWeight * std::max(0.0f, 1 - std::fabs(y - aimAt_) / kAimReach) : 0.0f;
    for (const Band& b : bands_) {
        if (y >= b.low && y <= b.high) value -= b.weight;
    }
    return value;
}

float BossReader::CruiseOffset(float usual) const { return boss_ ? kFightOffset : usual; }

}  // namespace dw
