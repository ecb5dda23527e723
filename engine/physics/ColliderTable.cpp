#include "engine/physics/ColliderTable.hpp"

#include <cstdint>

#include "engine/core/GameObject.hpp"

namespace dw {
namespace {

void* AsUserData(int slot) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(slot) + 1); }

}  // namespace

ColliderTable::ColliderTable() {
    slots_.reserve(256);
    moved_.reserve(256);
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
    p.spec = collider.spec();
    p.layer = collider.gameObject().layer;
    p.body = -1;
    ColliderGeometry g = collider.geometry();
    p.version = p.transform->version();
    p.shape.Set(g);
    p.aabb = p.shape.ComputeAABB();
    p.treeId = tree_.CreateProxy(p.aabb, AsUserData(slot));
    moved_.push_back(slot);
    return slot;
}

void ColliderTable::Release(int slot) {
    ColliderProxy& p = (*this)[slot];
    tree_.DestroyProxy(p.treeId);
    p.treeId = -1;
    p.fixture.reset();
    p.ownBody.reset();
    p.collider = nullptr;
    p.transform = nullptr;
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
    b2Vec2 before = p.aabb.GetCenter();
    p.shape.Set(geometry);
    p.aabb = p.shape.ComputeAABB();
    if (tree_.MoveProxy(p.treeId, p.aabb, p.aabb.GetCenter() - before)) moved_.push_back(slot);
}

}  // namespace dw
