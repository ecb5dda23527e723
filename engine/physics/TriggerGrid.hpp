#pragma once
#include <box2d/b2_collision.h>

#include <cstdint>
#include <vector>

namespace dw {

// A uniform grid of square cells over the plane, listing the collider
// slots whose pair box touches each cell: the trigger pass's broad phase.
// Moving a slot within its cells costs nothing; entering new cells costs a
// few list edits. Only occupied cells are stored, and their lists share one
// pool of nodes, so once the pool has grown a scrolling level allocates
// nothing. A slot whose box spans very many cells is kept on a separate
// list that every search visits.
class TriggerGrid {
public:
    struct Range {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive cell coordinates
        bool oversized = false;

        bool operator==(const Range&) const = default;
    };

    static Range RangeOf(const b2AABB& box);

    void Insert(int slot, const Range& range);
    void Remove(int slot, const Range& range);
    void Move(int slot, const Range& from, const Range& to);

    // Calls visit(slot) for every slot listed in the range's cells; a slot in
    // several of them comes once for each.
    template <class Visit>
    void ForEachNear(const Range& range, Visit&& visit) const;

private:
    // Open addressing with linear probing over occupied cells only; an
    // emptied cell's entry is removed by shifting its followers back.
    struct Entry {
        std::uint64_t key = 0;
        int head = -1;  // first node of the cell's list; -1 marks an unused entry
    };
    struct Node {
        int slot;
        int next;  // -1 ends the list
    };

    static std::uint64_t Key(int x, int y);
    std::size_t Home(std::uint64_t key) const;
    std::size_t Next(std::size_t i) const { return (i + 1) & (table_.size() - 1); }
    int Find(std::uint64_t key) const;  // the entry's index, or -1
    void Add(int slot, int x, int y);
    void Drop(int slot, int x, int y);
    void Erase(std::size_t entry);
    void Grow();

    std::vector<Entry> table_ = std::vector<Entry>(1024);  // a power of two, at most half full
    std::size_t used_ = 0;
    std::vector<Node> nodes_;
    int freeNode_ = -1;
    std::vector<int> oversized_;
};

template <class Visit>
void TriggerGrid::ForEachNear(const Range& range, Visit&& visit) const {
    for (int slot : oversized_) visit(slot);
    auto walk = [&](int node) {
        for (; node >= 0; node = nodes_[static_cast<std::size_t>(node)].next) visit(nodes_[static_cast<std::size_t>(node)].slot);
    };
    if (range.oversized) {
        for (const Entry& e : table_) walk(e.head);
        return;
    }
    for (int x = range.x0; x <= range.x1; ++x) {
        for (int y = range.y0; y <= range.y1; ++y) {
            if (int entry = Find(Key(x, y)); entry >= 0) walk(table_[static_cast<std::size_t>(entry)].head);
        }
    }
}

}  // namespace dw
