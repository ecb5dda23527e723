#include "engine/physics/ColliderTable.hpp"

#include <cstdint>

#include "engine/core/GameObject.hpp"

namespace dw {
namespace {

// The pair box: the shape's box grown a little, and further in the
// direction it last moved, so that small moves leave it as it is. Trigger
// pairs are kept while pair boxes overlap, and new partners are sought only
// for a slot whose shape has left its pair box.
constexpr float kPairMargin = 0.4f;  // units around the shape
constexpr float kLookAhead = 8;      // how many of the last step's moves the box also reaches ahead

b2AABB Grown(const b2AABB& box, float margin) {
    b2AABB grown = box;
    grown.lowerBound -= b2Vec2(margin, margin);
    grown.upperBound += b2Vec2(margin, margin);
    return grown;
}

b2AABB PairBox(const b2AABB& shape, b2Vec2 moved) {
    b2AABB box = Grown(shape, kPairMargin);
    b2Vec2 ahead = kLookAhead * moved;
    (ahead.x < 0 ? box.lowerBound.x : box.upperBound.x) += ahead.x;
    (ahead.y < 0 ? box.lowerBound.y : box.upperBound.y) += ahead.y;
    return box;
}

void* AsUserData(int slot) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(slot) + 1); }

}  // namespace

ColliderTable::ColliderTable() {
    slots_.reserve(256);
    moved_.reserve(256);
    // Colliders come and go all through play: their lists have room from the start.
    for (auto* list : {&free_, &releasing_, &purging_, &treeStale_}) list->reserve(256);
}

int ColliderTable::SlotOf(const b2DynamicTree& tree, int proxyId) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(tree.GetUserData(proxyId)) - 1);
}

int ColliderTable::Add(Collider2D& collider) {
    int slot;
    if (free_.empty()) {
        slot = size();
        slots_.emplace_back();
    } else {
        slot = free_.back();
        free_.pop_back();
    }
    ColliderProxy& p = (*this)[slot];
    p.collider = &collider;
    p.transform = &collider.transform();
    p.object = &collider.gameObject();
    p.localShape = collider.shape();
    p.layer = collider.gameObject().layer;
    p.body = -1;
    ColliderGeometry g = collider.geometry();
    p.version = p.transform->version();
    p.shape.Set(g);
    b2AABB box = p.shape.ComputeAABB();
    p.fat = PairBox(box, b2Vec2_zero);
    p.cells = TriggerGrid::RangeOf(p.fat);
    grid_.Insert(slot, p.cells);
    p.treeId = tree_.CreateProxy(box, AsUserData(slot));
    p.treeStale = false;
    moved_.push_back(slot);
    return slot;
}

void ColliderTable::Release(int slot) {
    ColliderProxy& p = (*this)[slot];
    tree_.DestroyProxy(p.treeId);
    p.treeId = -1;
    p.treeStale = false;
    grid_.Remove(slot, p.cells);
    p.fixture.reset();
    p.ownBody.reset();
    p.collider = nullptr;
    p.transform = nullptr;
    p.object = nullptr;
    p.body = -1;
    releasing_.push_back(slot);
}

void ColliderTable::BeginPurge() {
    purging_.insert(purging_.end(), releasing_.begin(), releasing_.end());
    releasing_.clear();
}

void ColliderTable::FinishPurge() {
    free_.insert(free_.end(), purging_.begin(), purging_.end());
    purging_.clear();
}

void ColliderTable::Reshape(int slot, const ColliderGeometry& geometry) {
    ColliderProxy& p = (*this)[slot];
    b2Vec2 before = p.shape.center();
    p.shape.Set(geometry);
    Refit(slot, before);
}

void ColliderTable::MoveTo(int slot, b2Vec2 position) {
    ColliderProxy& p = (*this)[slot];
    b2Vec2 before = p.shape.center();
    p.shape.MoveTo(position);
    Refit(slot, before);
}

void ColliderTable::Refit(int slot, b2Vec2 centerBefore) {
    ColliderProxy& p = (*this)[slot];
    if (!p.treeStale) {
        p.treeStale = true;
        treeStale_.push_back(slot);
    }
    b2AABB box = p.shape.ComputeAABB();
    if (p.fat.Contains(box)) return;
    p.lastMove = p.shape.center() - centerBefore;
    p.fat = PairBox(box, p.lastMove);
    TriggerGrid::Range cells = TriggerGrid::RangeOf(p.fat);
    grid_.Move(slot, p.cells, cells);
    p.cells = cells;
    moved_.push_back(slot);
}

void ColliderTable::RefreshTree() {
    for (int slot : treeStale_) {
        ColliderProxy& p = (*this)[slot];
        if (!p.alive() || !p.treeStale) continue;
        tree_.MoveProxy(p.treeId, p.shape.ComputeAABB(), p.lastMove);
        p.treeStale = false;
    }
    treeStale_.clear();
}

}  // namespace dw
