#pragma once
#include <box2d/b2_dynamic_tree.h>

#include <vector>

#include "engine/physics/ColliderProxy.hpp"
#include "engine/physics/TriggerGrid.hpp"

namespace dw {

// Every registered collider, by slot number, with the grid of their pair
// boxes that the trigger pass searches and the dynamic tree of their world
// boxes that queries search. The grid is kept current as colliders move;
// the tree only when a query asks for it (RefreshTree), so a step without
// queries pays nothing for it. A released slot is
// reused only after a trigger pass has dropped its pairs and the events of
// that step have been delivered, so a slot number in a pair or a contact
// event never names a different collider.
class ColliderTable {
public:
    ColliderTable();

    // A new slot for the collider, with its shape taken from the transform now.
    int Add(Collider2D& collider);
    // Drops the slot's tree entry and fixture; the slot waits to be purged.
    void Release(int slot);
    // Slots released until now are about to lose their pairs (trigger pass).
    void BeginPurge();
    // Those slots are free for new colliders (after the step's deliveries).
    void FinishPurge();

    ColliderProxy& operator[](int slot) { return slots_[static_cast<std::size_t>(slot)]; }
    const ColliderProxy& operator[](int slot) const { return slots_[static_cast<std::size_t>(slot)]; }
    int size() const { return static_cast<int>(slots_.size()); }
    bool Live(int slot) const { return slot >= 0 && slot < size() && (*this)[slot].alive(); }

    // Rebuilds the slot's world shape from this geometry and moves its tree entry.
    void Reshape(int slot, const ColliderGeometry& geometry);
    // Moves the slot's shape, unchanged, with its object to this world position.
    void MoveTo(int slot, b2Vec2 position);
    // Asks the next trigger pass to look for new partners of this slot.
    void MarkMoved(int slot) { moved_.push_back(slot); }
    std::vector<int>& moved() { return moved_; }

    // Brings the tree in step with the colliders' shapes; before every query.
    void RefreshTree();
    const b2DynamicTree& tree() const { return tree_; }
    const TriggerGrid& grid() const { return grid_; }
    static int SlotOf(const b2DynamicTree& tree, int proxyId);

private:
    void Refit(int slot, b2Vec2 centerBefore);

    std::vector<ColliderProxy> slots_;
    std::vector<int> free_;
    std::vector<int> releasing_;
    std::vector<int> purging_;
    std::vector<int> moved_;
    std::vector<int> treeStale_;
    TriggerGrid grid_;
    b2DynamicTree tree_;
};

}  // namespace dw
