#include "tools/bot/Bot.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Mathf.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Project.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "flow/GameManager.hpp"
#include "player/BigStar.hpp"
#include "player/Coin.hpp"
#include "player/Player.hpp"
#include "player/RewardedBox.hpp"
#include "player/StatusItem.hpp"
#include "tools/bot/Hazards.hpp"

namespace dw {
namespace {

constexpr float kLaneStep = 0.2f;        // units between the heights it compares
constexpr float kScreenHalfHeight = 5;   // units above and below the camera
constexpr float kCruiseOffset = -3;      // where on screen it likes to sit, units from the centre
constexpr float kBrakeDistance = 1.2f;   // open water below which it slows down
constexpr float kForwardPerRise = 1.2f;  // units it drifts forward while it climbs or dives one unit
constexpr float kShotRange = 8;          // units ahead of the bow it shoots at
constexpr int kFramesBetweenShots = 20;    // a rocket's flight to a close mine, so one is not wasted on it
constexpr float kRocketHalfWidth = 0.08f;  // units either side of the muzzle line a rocket sweeps
constexpr float kGoalBand = 0.6f;        // units off a pickup's height at which a lane still leads to it
constexpr float kShootFirst = 2.5f;      // units: farther than this, a hazard a rocket can clear leaves its lane open
constexpr float kLastBrakeOffset = -6;   // units left of the screen's centre past which it no longer brakes to wait
constexpr float kLaserBand = 0.65f;      // units off a warned laser's height that a lane counts as in its line
constexpr float kLaserPenalty = 20;      // what a lane in a warned laser's line loses against the others
constexpr float kPastTheGate = 1;        // units beyond the gate it steers for once the camera has stopped there

// What a pickup is worth to the bot: stars first, then items and boxes, then
// a hazard it can shoot out of its way, then coins.
float ValueOf(const GameObject& o) {
    if (Hazards::Kind kind = Hazards::Of(o); kind != Hazards::Kind::None)
        return kind == Hazards::Kind::Killable ? 2 : 0;
    if (o.GetComponent<BigStar>()) return 8;
    if (o.GetComponent<StatusItem>()) return 4;
    if (o.GetComponent<RewardedBox>()) return 3;
    if (o.GetComponent<Coin>()) return 1.5f;
    return 0;
}

// How far a hazard ray runs through open water: to a hazard that hurts, or
// all the way when a hazard a rocket can clear is not yet close.
float BlockedAt(const RaycastHit2D& hit, float distance) {
    const Hazards::Kind kind = Hazards::Of(hit);
    if (kind == Hazards::Kind::None || Hazards::Predicted(hit) || (kind == Hazards::Kind::Killable && hit.distance > kShootFirst))
        return distance;
    return hit.distance;
}

}  // namespace

Bot::Bot(World& world, InputSystem& input, const BotSkill& skill, bool touch)
    : world_(world),
      hands_(world, input, touch),
      skill_(skill),
      noise_(skill.seed),
      lookAhead_(skill.lookAhead),
      boss_(world, skill.bossHorizon, skill.readsBossScript),
      hazardReader_(world, skill.hazardHorizon) {
    if (const Project* p = world.project) {
        solid_ = p->MaskOf({"Ground", "Obstacle"});
        hazards_ = p->MaskOf({"Enemy"});
        pickups_ = p->MaskOf({"Pickup"});
    }
    if (solid_ == 0) solid_ = kAllLayers;
    // Planning allocates nothing during play: the lists hold every lane of the screen from the start.
    constexpr std::size_t kMostLanes = static_cast<std::size_t>(2 * kScreenHalfHeight / kLaneStep) + 2;
    for (auto* list : {&open_, &hazardOpen_}) list->reserve(kMostLanes);
    laneStarts_.reserve(kMostLanes);
    laneHits_.reserve(kMostLanes);
    goals_.reserve(64);
    found_.reserve(64);
    // Its buttons exist, let go, from the start: the first press adds nothing.
    hands_.Hold("Shoot", false);
    hands_.Hold("Dash", false);
}

float Bot::RockAhead(float x, float y, float distance) const {
    // Rock triggers are ledges: passed upward from below, but a wall to run into from the side.
    RaycastHit2D hit = Physics2D::Raycast(world_, {x, y}, Vector2::right(), distance, solid_, QueryTriggers::Hit);
    return hit ? hit.distance : distance;
}

float Bot::HazardAhead(float x, float y, float distance) const {
    if (!hazards_) return distance;
    return BlockedAt(Physics2D::Raycast(world_, {x, y}, Vector2::right(), distance, hazards_, QueryTriggers::Hit),
                     distance);
}

float Bot::Clearance(float x, float y) const {
    float open = RockAhead(x, y, lookAhead_);
    return HazardAhead(x, y, open);
}

void Bot::FindGoals(const Player& player) {
    goals_.clear();
    if (!pickups_ && !hazards_) return;
    Vector2 at = player.transform().position();
    Vector2 centre{at.x + lookAhead_ / 2, at.y};
    // A hazard to shoot is a goal where the muzzle lines up with it.
    const float muzzleBelow = player.shootPoint ? at.y - player.shootPoint->transform().position().y : 0;
    Physics2D::OverlapBoxAll(world_, centre, {lookAhead_, 2 * kScreenHalfHeight + 2}, 0, pickups_ | hazards_,
                             QueryTriggers::Hit, found_);
    for (Collider2D* c : found_) {
        GameObject& o = c->gameObject();
        if (float value = ValueOf(o); value > 0) {
            Vector2 goal = o.transform().position();
            if (Hazards::Of(o) != Hazards::Kind::None) goal.y += muzzleBelow;
            goals_.push_back({goal, value, o.GetComponent<RewardedBox>() != nullptr});
        }
    }
}

bool Bot::ShootableAhead(const Player& player) const {
    if (!hazards_) return false;
    // Along the rocket's own path: from the muzzle, as wide as a rocket.
    Vector2 muzzle = player.shootPoint ? Vector2(player.shootPoint->transform().position())
                                       : Vector2(player.transform().position());
    const std::array<Vector2, 3> lines{{{muzzle.x, muzzle.y - kRocketHalfWidth},
                                         {muzzle.x, muzzle.y},
                                         {muzzle.x, muzzle.y + kRocketHalfWidth}}};
    std::array<RaycastHit2D, 3> hits;
    Physics2D::RaycastParallel(world_, lines, Vector2::right(), kShotRange, hazards_, QueryTriggers::Hit, hits);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A rocket that would meet rock first is wasted.
        if (Hazards::Of(hits[i]) == Hazards::Kind::Killable &&
            RockAhead(lines[i].x, lines[i].y, hits[i].distance) >= hits[i].distance)
            return true;
    }
    return false;
}

bool Bot::BoxToRam(const Player& player) const {
    // A dash runs 5 units and drags the camera as far: only with open water ahead.
    if (player.isDogging || player.doggePowerBar < 5) return false;
    Vector2 at = player.transform().position();
    float bow = at.x + player.boundSize.x / 2;
    for (const Goal& g : goals_) {
        float ahead = g.at.x - bow;
        if (g.box && ahead > 0.5f && ahead < 2.5f && std::fabs(g.at.y - at.y) < 0.3f &&
            Clearance(bow, at.y) >= lookAhead_ - 1e-3f) {
            return true;
        }
    }
    return false;
}

void Bot::Press(const char* button, bool& held, bool want) {
    // One frame down, one frame up: each press is seen as a new one.
    if (held) {
        hands_.Hold(button, false);
        held = false;
    } else if (want) {
        hands_.Hold(button, true);
        held = true;
    }
}

float Bot::ChooseLane(const Player& player) {
    // One ray per lane from the back of the hull; a lane's water is the least
    // of the lanes its hull covers, and a lane can be reached only through
    // lanes that are open alongside the hull right now. A hazard must also
    // leave room for the forward drift while it climbs or dives past it.
    Vector2 at = player.transform().position();
    Camera* camera = Camera::main(world_);
    float middle = camera ? camera->transform().position().y : 0;
    float edge = kScreenHalfHeight - player.boundSize.y;
    float back = at.x - player.boundSize.x / 2;
    int lanes = static_cast<int>(2 * edge / kLaneStep) + 1;
    open_.resize(static_cast<std::size_t>(lanes));
    hazardOpen_.resize(static_cast<std::size_t>(lanes));
    // Most of a level shows no hazard ahead: one box query then saves a ray per lane.
    Vector2 scanned{back + lookAhead_ / 2, middle};
    bool hazardsInView = hazards_ && Physics2D::OverlapBox(world_, scanned, {lookAhead_, 2 * edge + 0.1f}, 0, hazards_,
                                                           QueryTriggers::Hit) != nullptr;
    laneStarts_.resize(static_cast<std::size_t>(lanes));
    laneHits_.resize(static_cast<std::size_t>(lanes));
    for (int i = 0; i < lanes; ++i) laneStarts_[static_cast<std::size_t>(i)] = {back, middle - edge + i * kLaneStep};
    Physics2D::RaycastParallel(world_, laneStarts_, Vector2::right(), lookAhead_, solid_, QueryTriggers::Hit, laneHits_);
    for (std::size_t i = 0; i < laneHits_.size(); ++i) open_[i] = laneHits_[i] ? laneHits_[i].distance : lookAhead_;
    std::fill(hazardOpen_.begin(), hazardOpen_.end(), lookAhead_);
    if (hazardsInView) {
        Physics2D::RaycastParallel(world_, laneStarts_, Vector2::right(), lookAhead_, hazards_, QueryTriggers::Hit, laneHits_);
        for (std::size_t i = 0; i < laneHits_.size(); ++i) hazardOpen_[i] = BlockedAt(laneHits_[i], lookAhead_);
    }
    int reach = static_cast<int>(std::ceil((player.boundSize.y / 2 + 0.15f) / kLaneStep));
    auto water = [&](const std::vector<float>& open, int lane) {
        float least = lookAhead_;
        for (int j = std::max(0, lane - reach); j <= std::min(lanes - 1, lane + reach); ++j)
            least = std::min(least, open[static_cast<std::size_t>(j)]);
        return least;
    };
    const float alongside = player.boundSize.x + 0.3f;
    // Its speed over ground while it keeps its place on screen: cruising, or catching up after braking.
    const float forward = player.moveConstantSpeed +
                          player.moveSpeed * Mathf::Clamp(camera ? camera->transform().position().x + kCruiseOffset - at.x : 0, -1, 1);
    int here = std::clamp(static_cast<int>(std::lround((at.y - (middle - edge)) / kLaneStep)), 0, lanes - 1);
    // Pressed against rock, the hull slides up or down its face without drifting on: only rock beside the
    // hull itself stops it, and a hazard ahead needs no room for the drift. Braking, it drifts slowly.
    const bool pinned = water(open_, here) < alongside;
    const float beside = pinned ? player.boundSize.x - 0.1f : alongside;
    const float slow = std::max(0.0f, player.moveConstantSpeed - player.moveSpeed);
    const float drift = pinned ? 0 : braking_ ? slow / std::max(player.moveSpeed, 0.1f) : kForwardPerRise;
    float best = at.y, bestScore = -1e9f;
    for (int direction : {-1, 1}) {
        for (int lane = here; lane >= 0 && lane < lanes; lane += direction) {
            float y = middle - edge + lane * kLaneStep;
            float rock = water(open_, lane), hazard = water(hazardOpen_, lane);
            const bool hazardInTheWay = hazard < lookAhead_ && hazard < alongside + drift * std::fabs(y - at.y);
            if (lane != here && (rock < beside || hazardInTheWay)) break;
            float w = std::min({rock, hazard, hazardReader_.OpenOnTheWay(player, y, forward, lookAhead_)});
            float score = w - 0.35f * std::fabs(y - at.y);
            // Keeping to the way it chose: with a late hand, changing its mind each look leaves it halfway.
            if (std::fabs(y - lane_) < kLaneStep * 1.5f) score += skill_.commitment;
            for (float laser : hazardReader_.laserHeights()) score -= std::fabs(y - laser) < kLaserBand ? kLaserPenalty : 0;
            float bonus = 0;
            for (const Goal& g : goals_) {
                float dy = std::fabs(y - g.at.y);
                if (dy < kGoalBand && w >= g.at.x - back) bonus = std::max(bonus, g.value * (1 - dy / kGoalBand));
            }
            score += bonus + boss_.Value(y);
            if (score > bestScore) {
                bestScore = score;
                best = y;
            }
        }
    }
    return best;
}

float Bot::Spread(float most) { return most > 0 ? noise_.Range(-most, most) : 0; }

Bot::Plan Bot::Look(const Player& player, const Camera& camera) {
    const std::int64_t frame = world_.time.frameCount();
    lookAhead_ = skill_.lookAhead + Spread(skill_.lookAheadSpread);
    Vector2 at = player.transform().position();
    FindGoals(player);
    boss_.Read(player, 1 + Spread(skill_.rocketSpeedError), Spread(skill_.aimError));
    hazardReader_.Look(player);
    Plan plan;
    plan.due = frame + skill_.reactionFrames;
    plan.lane = ChooseLane(player);
    plan.lane += Spread(skill_.steeringError);
    plan.braking = Clearance(at.x + player.boundSize.x / 2, at.y) < kBrakeDistance ||
                   (at.x > camera.transform().position().x + kLastBrakeOffset && hazardReader_.BetterToWait(player, plan.lane));
    plan.shoot = frame - shotAt_ >= kFramesBetweenShots && (ShootableAhead(player) || boss_.ShotLinedUp());
    plan.dash = BoxToRam(player) || (!player.isDogging && (boss_.RamNow() || boss_.DashAtShell()));
    return plan;
}

void Bot::Queue(const Plan& plan) {
    if (pendingCount_ == pending_.size()) TakeDuePlans(pending_[pendingFirst_].due);
    pending_[(pendingFirst_ + pendingCount_) % pending_.size()] = plan;
    ++pendingCount_;
}

void Bot::TakeDuePlans(std::int64_t frame) {
    while (pendingCount_ > 0 && pending_[pendingFirst_].due <= frame) {
        const Plan& plan = pending_[pendingFirst_];
        lane_ = plan.lane;
        braking_ = plan.braking;
        wantShot_ = wantShot_ || plan.shoot;
        wantDash_ = wantDash_ || plan.dash;
        pendingFirst_ = (pendingFirst_ + 1) % pending_.size();
        --pendingCount_;
    }
}

void Bot::BeginFrame() {
    Play();
    hands_.Send();
}

void Bot::Play() {
    if (prompts_.Answer(world_.time.frameCount())) return;
    GameManager* game = GameManager::Instance;
    Player* player = game ? game->session.player.get() : nullptr;
    Camera* camera = Camera::main(world_);
    if (!player || !camera || game->session.state != GameState::Playing) {
        pendingCount_ = 0;
        hands_.Steer(0, 0);
        Press("Shoot", shootHeld_, false);
        Press("Dash", dashHeld_, false);
        return;
    }
    const std::int64_t frame = world_.time.frameCount();
    if (frame - plannedAt_ >= skill_.planEvery) {
        plannedAt_ = frame;
        Queue(Look(*player, *camera));
    }
    TakeDuePlans(frame);
    if (wantShot_ && !shootHeld_) shotAt_ = frame;
    Press("Shoot", shootHeld_, wantShot_);
    wantShot_ = false;
    Press("Dash", dashHeld_, wantDash_);
    wantDash_ = false;
    Vector2 at = player->transform().position();
    float vertical = Mathf::Clamp((lane_ - at.y) * 3, -1, 1);
    const float cameraX = camera->transform().position().x;
    float wanted = cameraX + boss_.CruiseOffset(kCruiseOffset);
    // The camera stops for good once it is past the gate: riding the scroll
    // would leave it short of the gate, however fast its submarine.
    if (const Transform* gate = game->session.finish.get(); gate && cameraX > gate->position().x)
        wanted = std::max(wanted, gate->position().x + kPastTheGate);
    float horizontal = braking_ ? -1 : Mathf::Clamp(wanted - at.x, -1, 1);
    hands_.Steer(horizontal, vertical);
}

}  // namespace dw
