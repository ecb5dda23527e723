/*
 * Looks for a free spot by trying a grid of positions, column by column to the right from the
 * submarine's former x. Each candidate has to pass two tests: no foreign collider within a circle
 * around the hull, and enough vertical distance to each running laser. The laser heights are
 * gathered once per search and handed to every test, so the scene is not searched again for each
 * position. Nothing is moved here; the caller gets a position.
 */
#include "flow/SafePlace.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/data/Project.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "enemies/LaserTrap.hpp"
#include "player/Controller2D.hpp"
#include "player/Player.hpp"

namespace dw {

namespace {

constexpr float kHeightStep = 0.25f;  // units between two heights tried
constexpr float kAcrossStep = 1.0f;   // units between two columns tried
constexpr float kLeftMargin = 1.5f;   // units kept from the view's left edge, so the scroll does not take it at once
constexpr float kFurthest = 0.6f;     // of the view's width: no further right than this

}  // namespace

std::vector<float> SafePlace::LaserLines(World& world) {
    std::vector<float> lines;
    for (const LaserTrap* laser : world.FindObjectsOfType<LaserTrap>())
        if (!laser->IsEnded()) lines.push_back(laser->transform().position().y);
    return lines;
}

bool SafePlace::Clear(World& world, const Player& player, Vector2 at) { return Clear(world, player, at, LaserLines(world)); }

bool SafePlace::Clear(World& world, const Player& player, Vector2 at, const std::vector<float>& lasers) {
    const Vector3 size = player.boundSize;
    // The circle is sized by the hull's longer side, so it covers the hull's width and height: a
    // hull of 2 by 1 gets 1 + 0.6 = 1.6 units.
    const float radius = std::max(size.x, size.y) * 0.5f + kRoom;
    LayerMask mask = 0;
    if (const Controller2D* mover = player.GetComponent<Controller2D>()) mask = mover->collisionMask;
    if (const Project* project = world.project) mask |= LayerBit(project->LayerOf("Enemy").value_or(-1));
    for (Collider2D* c : Physics2D::OverlapCircleAll(world, at, radius, mask, QueryTriggers::Hit)) {
        // The submarine's own colliders may lie inside the circle and must not block the spot.
        if (!c->transform().IsChildOf(player.transform())) return false;
    }
    // Only heights are compared, so a laser rules out its line across the whole view: a hull 1
    // unit high keeps its centre at least 0.5 + 0.8 = 1.3 units away.
    return std::none_of(lasers.begin(), lasers.end(),
                        [&](float line) { return std::fabs(line - at.y) < size.y * 0.5f + kLaserRoom; });
}

Vector3 SafePlace::Find(World& world, const Player& player, Vector2 before) {
    const Vector2 low = player.limitMin, high = player.limitMax;
    const float halfHeight = player.boundSize.y * 0.5f;
    const float left = low.x + player.boundSize.x * 0.5f + kLeftMargin;
    // For a view from x = -10 to 10 the limit is -10 + 20 * 0.6 = 2. In a very narrow view it is
    // raised to left, because std::clamp needs its bounds in order.
    const float right = std::max(left, low.x + (high.x - low.x) * kFurthest);
    const float bottom = low.y + halfHeight, top = std::max(bottom, high.y - halfHeight);
    const float startX = std::clamp(before.x, left, right);
    const float startY = std::clamp(before.y, bottom, top);
    std::vector<float> heights;
    for (float y = bottom; y <= top; y += kHeightStep) heights.push_back(y);
    // Nearest height first; of two equally near, the stable sort keeps the lower one ahead.
    std::stable_sort(heights.begin(), heights.end(),
                     [&](float a, float b) { return std::fabs(a - startY) < std::fabs(b - startY); });
    const std::vector<float> lasers = LaserLines(world);
    // All heights of a column are tried before the next column, so a distant height at startX wins
    // over a near one further right. Columns left of startX are not tried.
    for (float x = startX; x <= right; x += kAcrossStep) {
        for (float y : heights) {
            if (Clear(world, player, {x, y}, lasers)) return {x, y, 0};
        }
    }
    return {startX, startY, 0};
}

}  // namespace dw
