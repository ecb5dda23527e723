#include "tools/bot/BossReader.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "enemies/BossCharge.hpp"
#include "enemies/BossGapWall.hpp"
#include "enemies/BossLaneSweep.hpp"
#include "enemies/BossShield.hpp"
#include "enemies/LaserBeam.hpp"
#include "enemies/RocketSpecial.hpp"
#include "enemies/Submarine.hpp"
#include "engine/core/ScratchList.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Camera.hpp"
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
constexpr float kWallHalfWidth = 0.3f;    // half a wall piece's width
constexpr float kRamWithin = 0.4f;        // seconds: a rocket ahead this close is rammed with a dash
constexpr float kChargeSeconds = 1.5f;    // a charge's run across the view, with room to spare
constexpr float kWallSeconds = 3;         // a wall is followed this far ahead: its gap can lie a whole view's height away
constexpr float kShellOffset = 0;         // units from the camera centre from which a dash reaches a shell come near
constexpr float kShellLead = 0.4f;        // seconds ahead the shell's height is aimed at: the hand's delay and the dash
constexpr float kShellAimWeight = 12;     // the pull of the shell's height: breaking it beats every other aim

}  // namespace

void BossReader::Read(const Player& player, float rocketSpeedGuess, float aimError) {
    aimError_ = aimError;
    threats_.clear();
    aiming_ = false;
    linedUp_ = false;
    shellUp_ = false;
    dashAtShell_ = false;
    boss_ = nullptr;
    GameManager* game = GameManager::Instance;
    const Submarine* boss = game ? game->session.boss.get() : nullptr;
    if (!boss) return;
    fromY_ = player.transform().position().y;
    climb_ = player.moveSpeed;
    hullHalfHeight_ = player.boundSize.y / 2;
    playerHalfLength_ = player.boundSize.x / 2;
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
    const Vector2 sub = player.transform().position();
    if (const auto* charge = boss.GetComponent<BossCharge>()) ReadCharge(boss, *charge, sub);
    if (const auto* sweep = boss.GetComponent<BossLaneSweep>()) ReadSweep(*sweep);
    if (const auto* wall = boss.GetComponent<BossGapWall>()) ReadWall(*wall, sub);
    if (const auto* shell = boss.GetComponent<BossShield>(); shell && shell->Up()) {
        ReadShell(boss, player);
        return;
    }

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

void BossReader::ReadCharge(const Submarine& boss, const BossCharge& charge, Vector2 sub) {
    const auto* box = boss.GetComponent<BoxCollider2D>();
    if (!box || (!charge.Telling() && !charge.Running())) return;
    const Bounds hull = box->bounds();
    const float from = charge.TellLeft();
    // Against the camera, which the submarine keeps pace with, the boss runs at the charge's speed.
    const float velocity = -charge.chargeSpeed * boss.Side();
    const Vector2 reach{hull.extents.x + playerHalfLength_ + kMargin, hull.extents.y + hullHalfHeight_ + kMargin};
    const Vector2 at{hull.center.x - sub.x - velocity * from, hull.center.y};
    threats_.push_back({at, {velocity, 0}, reach, from, from + kChargeSeconds, false});
}

void BossReader::ReadSweep(const BossLaneSweep& sweep) {
    ScratchList<BossLaneSweep::Window> windows;
    sweep.Windows(*windows);
    for (const BossLaneSweep::Window& w : *windows) {
        threats_.push_back({{0, w.y}, {}, {kBeamReach, w.halfHeight + hullHalfHeight_ + kMargin}, std::max(0.0f, w.from), w.to, false});
    }
}

void BossReader::ReadWall(const BossGapWall& wall, Vector2 sub) {
    if (!wall.Striking()) return;
    const Camera* camera = Camera::main(world_);
    if (!camera) return;
    const float side = boss_ ? boss_->Side() : 1.0f;
    const float from = wall.TellLeft();
    const float velocity = -wall.speed * side;
    const float x = camera->transform().position().x - wall.Offset() * side - sub.x - velocity * from;
    for (POS lane : {POS::Up, POS::Middle, POS::Down}) {
        if (lane == wall.Gap()) continue;
        const Vector2 reach{kWallHalfWidth + playerHalfLength_ + kMargin, wall.laneHeight / 2 + hullHalfHeight_ + kMargin};
        threats_.push_back({{x, wall.LaneY(lane)}, {velocity, 0}, reach, from, from + kWallSeconds, false});
    }
}

void BossReader::ReadShell(const Submarine& boss, const Player& player) {
    const auto* box = boss.GetComponent<BoxCollider2D>();
    if (!box) return;
    shellUp_ = true;
    const Bounds hull = box->bounds();
    const Vector2 at = player.transform().position();
    const float bow = at.x + player.boundSize.x / 2;
    const float dashReach = player.speedDogge * player.timeDogge - 0.3f;
    // Where the patrol takes the shell by the time the dash meets it.
    const float meets = std::max(0.0f, hull.min().x - bow) / player.speedDogge;
    const float shellY = BossHeightIn(meets) + (hull.center.y - bossY_);
    aiming_ = true;
    aimAt_ = BossHeightIn(kShellLead) + (hull.center.y - bossY_);
    dashAtShell_ = !player.isDogging && player.doggePowerBar >= 5 && std::fabs(at.y - shellY) < hull.extents.y * 0.7f &&
                   hull.min().x - bow < dashReach;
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
    const float pull = shellUp_ ? kShellAimWeight : kAimWeight;
    float value = aiming_ ? pull * std::max(0.0f, 1 - std::fabs(y - aimAt_) / kAimReach) : 0.0f;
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

float BossReader::CruiseOffset(float usual) const {
    if (!boss_) return usual;
    return shellUp_ ? kShellOffset : kFightOffset;
}

}  // namespace dw
