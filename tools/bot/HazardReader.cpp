#include "tools/bot/HazardReader.hpp"

#include <algorithm>
#include <cmath>

#include "enemies/FlameFire.hpp"
#include "enemies/JellyFish.hpp"
#include "enemies/LaserController.hpp"
#include "enemies/LaserTrap.hpp"
#include "enemies/MovingToPoints.hpp"
#include "enemies/RotateAround.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Project.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "player/Player.hpp"
#include "tools/bot/Hazards.hpp"

namespace dw {
namespace {

constexpr float kStep = 0.1f;          // seconds between two looks along the way
constexpr float kHullMargin = 0.15f;   // units of room it keeps around the hull
constexpr float kBurstSeconds = 1.1f;  // how long a flame's burst burns
constexpr float kTimeMargin = 0.15f;   // seconds either side of a bolt or a burst it keeps clear of it
constexpr float kSlowSpeed = 0.5f;     // units per second over ground while it brakes
constexpr float kClimbShare = 0.85f;   // of the submarine's vertical speed it gets while steering
constexpr Vector2 kViewSize{26, 12};   // units around the camera it looks at

// The object whose place drives a collider's motion.
const GameObject& OwnerOf(const GameObject& o) {
    if (const auto* spin = o.GetComponentInParent<RotateAround>()) return spin->gameObject();
    if (const auto* path = o.GetComponentInParent<MovingToPoints>()) return path->gameObject();
    return o;
}

// d folded back and forth inside [lo, hi] (which holds 0), as a mover turns at its path's ends.
float Fold(float d, float lo, float hi) {
    float span = hi - lo;
    // A path with no length on this axis would otherwise make fmod divide by zero and yield NaN.
    if (span < 1e-4f) return Mathf::Clamp(d, lo, hi);
    // One lap there and back is 2 * span. With lo -4, hi 6 and d 10, u is 14, past the span of 10,
    // so it counts back to 6 and the result is 2: six units out, four back.
    float u = std::fmod(d - lo, 2 * span);
    if (u < 0) u += 2 * span;
    return lo + (u > span ? 2 * span - u : u);
}

bool Touches(Vector2 center, Vector2 half, Vector2 at, float radius) {
    float dx = std::max(std::fabs(at.x - center.x) - half.x, 0.0f);
    float dy = std::max(std::fabs(at.y - center.y) - half.y, 0.0f);
    return dx * dx + dy * dy < radius * radius;
}

}  // namespace

HazardReader::HazardReader(World& world, float horizon) : world_(world), horizon_(horizon) {
    if (const Project* p = world.project) hazards_ = p->MaskOf({"Enemy"});
    if (hazards_ == 0) hazards_ = kAllLayers;
    found_.reserve(64);
    threats_.reserve(64);
    blobs_.reserve(256);
    ahead_.reserve(256 * static_cast<std::size_t>(Steps()));
    reach_.reserve(256);
    near_.reserve(256);
    windows_.reserve(64);
    bands_.reserve(16);
    fields_.reserve(16);
    laserHeights_.reserve(16);
    seen_.reserve(64);
    lastSeen_.reserve(64);
}

void HazardReader::Look(const Player& player) {
    const double now = world_.time.time();
    threats_.clear();
    blobs_.clear();
    windows_.clear();
    bands_.clear();
    laserHeights_.clear();
    lastSeen_.swap(seen_);
    seen_.clear();
    const Camera* camera = Camera::main(world_);
    Vector2 middle = camera ? Vector2(camera->transform().position()) : Vector2(player.transform().position());
    Physics2D::OverlapBoxAll(world_, {middle.x + 1, middle.y}, kViewSize, 0, hazards_, QueryTriggers::Hit, found_);
    for (const Collider2D* c : found_) {
        const GameObject& o = c->gameObject();
        // Flames go first because Hazards::Predicted() accepts them too, and AddThreat() would
        // give them no windows, which reads as hurting all the time.
        if (o.GetComponent<FlameFire>()) {
            AddFlame(*c, now);
        } else if (Hazards::Of(o) != Hazards::Kind::None && Hazards::Predicted(o)) {
            AddThreat(*c, now);
        }
    }
    AddLasers(now);
    PredictAhead();
    lastLook_ = now;
}

void HazardReader::AddBlobs(const Collider2D& c, Threat& t) {
    t.firstBlob = blobs_.size();
    ColliderGeometry g = c.geometry();
    Vector2 center = g.WorldCenter();
    if (g.shape == ColliderShape2D::Circle) {
        blobs_.push_back({center, g.radius});
    } else {
        // A box as a row of circles along its long side, each as wide as the box is thick.
        Vector2 half = g.halfExtents;
        bool wide = half.x >= half.y;
        float along = wide ? half.x : half.y, across = wide ? half.y : half.x;
        // Enough circles that neighbouring centres lie at most 2 * across apart. Half extents of 2
        // by 0.5 give four, at -1.5, -0.5, 0.5 and 1.5 along the axis.
        int n = std::max(1, static_cast<int>(std::ceil(along / across)));
        Vector2 axis =
            wide ? Vector2{std::cos(g.angle), std::sin(g.angle)} : Vector2{-std::sin(g.angle), std::cos(g.angle)};
        for (int i = 0; i < n; ++i) {
            float offset = n == 1 ? 0 : -along + across + (2 * along - 2 * across) * static_cast<float>(i) / (n - 1);
            // 1.42 is just over the square root of 2, so each circle reaches the corners of the
            // square slice it stands for; the row covers the whole box and bulges a little past
            // its sides.
            blobs_.push_back({center + axis * offset, across * 1.42f});
        }
    }
    t.blobs = blobs_.size() - t.firstBlob;
}

Vector2 HazardReader::VelocityOf(const GameObject& owner, Vector2 at, double now) {
    seen_.push_back({&owner, at});
    for (const Seen& s : lastSeen_) {
        if (s.owner == &owner && now > lastLook_ && lastLook_ >= 0)
            return (at - s.at) / static_cast<float>(now - lastLook_);
    }
    return {};
}

void HazardReader::AddThreat(const Collider2D& c, double now) {
    Threat t;
    AddBlobs(c, t);
    const GameObject& o = c.gameObject();
    const GameObject& owner = OwnerOf(o);
    Vector2 at = owner.transform().position();
    if (const auto* spin = o.GetComponentInParent<RotateAround>()) {
        t.pivot = at;
        // Its turn per rendered frame, at the 60 frames a second the game runs at.
        t.spin = spin->IsStopped() ? 0 : spin->StepDegrees() * 60;
    }
    const auto* body = o.GetComponentInParent<Rigidbody2D>();
    // A spinning arm takes the other branch even with a dynamic body: spin carries its turn, and
    // its velocity is then the drift of the pivot.
    if (body && body->bodyType == RigidbodyType2D::Dynamic && !t.spin) {
        t.velocity = body->velocity();
        const PhysicsWorld* physics = world_.GetSystem<PhysicsWorld>();
        t.pull = (physics ? physics->gravity() : Vector2{0, -9.81f}) * body->gravityScale;
        t.damping = body->linearDamping;
        t.spread = 0.25f;
    } else {
        t.velocity = VelocityOf(owner, at, now);
    }
    if (const auto* jelly = o.GetComponentInParent<JellyFish>()) {
        // It kicks at its own rate and coasts past its top: it may sink on or kick now, and it keeps near its limits.
        t.lo.y = jelly->LimitBottom() - 0.5f - at.y;
        t.hi.y = jelly->LimitUp() + 2 - at.y;
        t.spread = 0.35f;
        if (at.y < jelly->LimitUp()) {
            Threat kick = t;
            kick.velocity = jelly->transform().up() * jelly->force;
            threats_.push_back(kick);
        }
    } else if (const auto* path = o.GetComponentInParent<MovingToPoints>(); path && !path->cyclic) {
        const auto& points = path->GlobalWaypoints();
        if (points.size() >= 2) {
            Vector2 lo = points[0], hi = points[0];
            for (Vector3 p : points) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
            // Limits are relative to the present place because Predict() folds the distance moved,
            // not the position: a path from x 0 to 10 with the mover at 4 gives -4 and 6.
            t.lo = lo - at;
            t.hi = hi - at;
            t.bounce = true;
            t.spread = 0.2f;
        }
    }
    threats_.push_back(t);
}

void HazardReader::AddFlame(const Collider2D& c, double now) {
    const auto* flame = c.gameObject().GetComponent<FlameFire>();
    if (!flame->isActiveAndEnabled()) return;
    Threat t;
    AddBlobs(c, t);
    t.spread = 0;
    t.firstWindow = windows_.size();
    const float next = static_cast<float>(flame->NextFireTime() - now);
    // The burst now burning is taken to have begun one fireRate before the next: with a rate of 3
    // and the next in 2.5 s, it began 0.5 s ago and burns 0.6 s more.
    if (flame->IsFiring()) windows_.emplace_back(0.0f, next - flame->fireRate + kBurstSeconds);
    // The floor of 0.1 s keeps the loop moving on if fireRate is zero.
    for (float start = next; start < horizon_; start += std::max(flame->fireRate, 0.1f)) {
        windows_.emplace_back(start - kTimeMargin, start + kBurstSeconds);
    }
    t.windows = windows_.size() - t.firstWindow;
    // No burst within the horizon: nothing to fear from it yet (a threat without windows always hurts).
    if (t.windows == 0) {
        // This flame's circles are the last in blobs_, so cutting back to firstBlob drops them and
        // no others.
        blobs_.resize(t.firstBlob);
        return;
    }
    threats_.push_back(t);
}

void HazardReader::AddLasers(double now) {
    // The fields there are change only as objects come and go: most looks reuse the last search's.
    if (fieldsFoundAt_ != world_.searchEpoch()) {
        world_.FindObjectsOfType(fields_);
        fieldsFoundAt_ = world_.searchEpoch();
    }
    for (const LaserController* field : fields_) {
        if (!field->IsWorking()) continue;
        const float strike = static_cast<float>(field->StrikeTime() - now);
        for (const Ref<LaserTrap>& trap : field->trapGroup) {
            if (!trap || !trap->gameObject().activeInHierarchy() || trap->IsEnded()) continue;
            const auto* box = trap->GetComponent<BoxCollider2D>();
            float half = box ? box->size.y * std::fabs(trap->transform().lossyScale().y) / 2 : 0.2f;
            float y = trap->transform().position().y;
            if (trap->IsLive()) {
                bands_.push_back({y, half, 0, strike + field->timeLightning + kTimeMargin});
            } else if (trap->IsWarning()) {
                // A warning bolt leaves its height open until shortly before the strike: a strike
                // in 1 s with timeLightning 0.5 bars it from 0.85 to 1.65 s.
                bands_.push_back({y, half, strike - kTimeMargin, strike + field->timeLightning + kTimeMargin});
            }
            // Traps warn and fire only in a working field: its traps are all there are to see.
            if (trap->IsLive() || trap->IsWarning()) laserHeights_.push_back(y);
        }
    }
}

Vector2 HazardReader::Predict(const Threat& t, Vector2 at, float s) const {
    // The turn comes first, about where the pivot is now, and the pivot's drift is added below;
    // the other order would swing the drift round as well.
    if (t.spin != 0) {
        float a = t.spin * s * Mathf::Deg2Rad;
        Vector2 r = at - t.pivot;
        at = t.pivot + Vector2{r.x * std::cos(a) - r.y * std::sin(a), r.x * std::sin(a) + r.y * std::cos(a)};
    }
    Vector2 d;
    if (t.damping > 0) {
        // A damped body falls toward its terminal speed.
        Vector2 terminal = t.pull / t.damping;
        // Speed beyond the terminal one dies away exponentially, and share is the time it
        // effectively counts for: with damping 2, about 0.43 s after 1 s, nearing 0.5 s later on.
        float share = (1 - std::exp(-t.damping * s)) / t.damping;
        d = terminal * s + (t.velocity - terminal) * share;
    } else {
        d = t.velocity * s + t.pull * (0.5f * s * s);
    }
    if (t.bounce) {
        d = {Fold(d.x, t.lo.x, t.hi.x), Fold(d.y, t.lo.y, t.hi.y)};
    } else {
        d = {Mathf::Clamp(d.x, t.lo.x, t.hi.x), Mathf::Clamp(d.y, t.lo.y, t.hi.y)};
    }
    return at + d;
}

bool HazardReader::Hurting(const Threat& t, float s) const {
    if (t.windows == 0) return true;
    for (std::size_t i = t.firstWindow; i < t.firstWindow + t.windows; ++i) {
        if (s >= windows_[i].first && s <= windows_[i].second) return true;
    }
    return false;
}

// Counts both ends, so 2.5 s gives 26 steps from 0 to 2.5. The small addend saves the last step
// when the division lands a hair below a whole number.
int HazardReader::Steps() const { return static_cast<int>(horizon_ / kStep + 1e-3f) + 1; }

void HazardReader::PredictAhead() {
    // Where every hazard will be at each step, once per look: the lanes all ask the same.
    const std::size_t n = blobs_.size();
    ahead_.assign(n * static_cast<std::size_t>(Steps()), Blob{});
    reach_.assign(n, Reach{1e9f, -1e9f});
    for (int k = 0; k < Steps(); ++k) {
        const float s = static_cast<float>(k) * kStep;
        for (const Threat& t : threats_) {
            const bool hurting = Hurting(t, s);
            for (std::size_t i = t.firstBlob; i < t.firstBlob + t.blobs; ++i) {
                Blob& b = ahead_[static_cast<std::size_t>(k) * n + i];
                b.at = Predict(t, blobs_[i].at, s);
                b.radius = hurting ? blobs_[i].radius + t.spread * s : -1;
                if (!hurting) continue;
                reach_[i].low = std::min(reach_[i].low, b.at.y - b.radius);
                reach_[i].high = std::max(reach_[i].high, b.at.y + b.radius);
            }
        }
    }
}

float HazardReader::TimeToContact(const Player& player, float laneY, float forward) const {
    Vector2 at = player.transform().position();
    Vector2 half = Vector2(player.boundSize) * 0.5f + Vector2{kHullMargin, kHullMargin};
    const float climb = player.moveSpeed * kClimbShare;
    const std::size_t n = blobs_.size();
    // The hull keeps between its height and the lane's: a blob whose heights stay clear of that band (with room
    // to spare for rounding) cannot touch it at any step, and late levels hold hundreds of them.
    constexpr float kSpare = 1e-3f;
    const float low = std::min(at.y, laneY) - half.y - kSpare, high = std::max(at.y, laneY) + half.y + kSpare;
    near_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        if (reach_[i].high > low && reach_[i].low < high) near_.push_back(i);
    }
    for (int k = 0; k < Steps(); ++k) {
        const float s = static_cast<float>(k) * kStep;
        float rise = Mathf::Clamp(laneY - at.y, -climb * s, climb * s);
        Vector2 hull{at.x + forward * s, at.y + rise};
        for (const Band& b : bands_) {
            if (s >= b.from && s <= b.until && std::fabs(hull.y - b.y) < half.y + b.half) return s;
        }
        const Blob* step = ahead_.data() + static_cast<std::size_t>(k) * n;
        for (std::size_t i : near_) {
            if (step[i].radius > 0 && Touches(hull, half, step[i].at, step[i].radius)) return s;
        }
    }
    return horizon_;
}

float HazardReader::OpenOnTheWay(const Player& player, float laneY, float forward, float lookAhead) const {
    if (threats_.empty() && bands_.empty()) return lookAhead;
    float s = TimeToContact(player, laneY, forward);
    if (s >= horizon_) return lookAhead;
    // The hull's length is added to the travel so the result compares with rays that start at its
    // back: 4 units per second for 1.5 s with a hull 2 long gives 8.
    return std::min(lookAhead, forward * s + player.boundSize.x);
}

bool HazardReader::BetterToWait(const Player& player, float laneY) const {
    // Lasers alone don't make it wait, as bands_ isn't asked here; once there is a threat, they
    // count in both times below.
    if (threats_.empty()) return false;
    float cruise = TimeToContact(player, laneY, player.moveConstantSpeed);
    if (cruise >= 1) return false;
    // Slowing must gain more than 0.3 s, three steps of the forecast, so a difference of a single
    // step doesn't set off the brake.
    return TimeToContact(player, laneY, kSlowSpeed) > cruise + 0.3f;
}

}  // namespace dw
