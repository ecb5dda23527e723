/*
 * Makes a jagged line by storing only sideways offsets and working out the corners on demand.
 * Trigger fills the offsets and sets the time the bolt goes out; Update calls it when a repeat is
 * due. Points lays the offsets along the line between the current end points, and the renderer
 * draws the result while showing() holds.
 */
#include "engine/render/LightningBolt.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"

namespace dw {

DW_COMPONENT(LightningBolt);

void LightningBolt::Reflect(TypeBuilder<LightningBolt>& t) {
    t.Field("startPoint", &LightningBolt::startPoint)
        .Field("endPoint", &LightningBolt::endPoint)
        .Field("color", &LightningBolt::color)
        .Field("width", &LightningBolt::width)
        .Field("glowWidth", &LightningBolt::glowWidth)
        .Field("duration", &LightningBolt::duration)
        .Field("segments", &LightningBolt::segments)
        .Field("jaggedness", &LightningBolt::jaggedness)
        .Field("sortingLayer", &LightningBolt::sortingLayer)
        .Field("sortingOrder", &LightningBolt::sortingOrder)
        .Field("repeatEvery", &LightningBolt::repeatEvery)
        .Field("steady", &LightningBolt::steady)
        .Method("Trigger", &LightningBolt::Trigger);
}

void LightningBolt::OnEnable() {
    render_ = world().GetSystem<RenderSystem>();
    if (render_) render_->Add(this);
}

void LightningBolt::OnDisable() {
    if (render_) render_->Remove(this);
    render_ = nullptr;
    // Puts the bolt out at once, but the offsets stay, so a steady bolt has its old shape when
    // enabled again.
    until_ = -1;
}

void LightningBolt::Update() {
    if (repeatEvery <= 0 || time().time() < nextRepeat_) return;
    // Counted from now, not from the missed due time, so a long frame fires one bolt rather than a
    // backlog.
    nextRepeat_ = time().time() + repeatEvery;
    Trigger();
}

void LightningBolt::Trigger() {
    // The first trigger falls through to make the shape; later ones only extend its time.
    if (steady && !offsets_.empty()) {
        until_ = time().time() + duration;
        return;
    }
    if (seed_ == 0) {
        // Seeded from where the bolt is, so that bolts of copied objects differ
        // while a run still draws the same pictures every time.
        Vector3 p = transform().position();
        seed_ = static_cast<std::uint32_t>(std::hash<std::string>{}(gameObject().name)) ^
                static_cast<std::uint32_t>(std::lround(p.x * 977 + p.y * 7919)) ^ 0x2545F491u;
        // Xorshift never leaves zero, and zero also marks the seed as not yet made.
        if (seed_ == 0) seed_ = 1;
    }
    // 12 segments have 11 inner kinks; 1 or fewer gives a straight line.
    int kinks = std::max(1, segments) - 1;
    offsets_.resize(kinks);
    for (int i = 0; i < kinks; ++i) {
        // xorshift: the bolt's shape must not draw from the game's seeded random source.
        seed_ ^= seed_ << 13;
        seed_ ^= seed_ >> 17;
        seed_ ^= seed_ << 5;
        // Maps 0..20000 to -1..1: 15000 becomes 0.5.
        float unit = static_cast<float>(seed_ % 20001) / 10000.0f - 1.0f;
        // Kinks near the ends stay close to the line so the bolt meets its end points.
        float t = static_cast<float>(i + 1) / (kinks + 1);
        offsets_[i] = unit * jaggedness * std::sin(std::numbers::pi_v<float> * t);
    }
    until_ = time().time() + duration;
}

bool LightningBolt::showing() const { return until_ >= 0 && time().time() < until_; }

std::vector<Vector2> LightningBolt::Points() const {
    if (!showing()) return {};
    Vector2 a = startPoint ? Vector2(startPoint->position()) : Vector2(transform().position());
    Vector2 b = endPoint ? Vector2(endPoint->position()) : Vector2(transform().position());
    Vector2 along = b - a;
    Vector2 side = Vector2{-along.y, along.x}.normalized();
    std::vector<Vector2> points;
    points.reserve(offsets_.size() + 2);
    points.push_back(a);
    for (std::size_t i = 0; i < offsets_.size(); ++i) {
        // Spaces the kinks evenly, with the same fractions Trigger used to taper them.
        float t = static_cast<float>(i + 1) / (offsets_.size() + 1);
        points.push_back(a + along * t + side * offsets_[i]);
    }
    points.push_back(b);
    return points;
}

}  // namespace dw
