#pragma once
#include <box2d/b2_collision.h>

#include <cstdint>
#include <vector>

namespace dw {

// A uniform grid of square cells over the plane, listing the collider
// slots whose pair box touches each cell: the trigger pass's broad phase.
// Moving a slot within its cells costs nothing; entering new cells costs a
// few list edits. A slot whose box spans very many cells is kept on a
// separate list that every search visits.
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
    // An open-addressed table from a cell's key to its list; cells are never
    // removed, so a lookup is a hash and a short probe.
    struct Entry {
        std::uint64_t key = 0;
        int cell = -1;  // index into cells_, -1 while unused
    };

    static std::uint64_t Key(int x, int y);
    int Find(std::uint64_t key) const;
    std::vector<int>& Cell(std::uint64_t key);
    void Grow();
    void Add(int slot, int x, int y);
    void Drop(int slot, int x, int y);

    std::vector<Entry> table_ = std::vector<Entry>(1024);  // a power of two
    std::vector<std::vector<int>> cells_;
    std::vector<int> oversized_;
};

template <class Visit>
void TriggerGrid::ForEachNear(const Range& range, Visit&& visit) const {
    for (int slot : oversized_) visit(slot);
    if (range.oversized) {
        for (const std::vector<int>& members : cells_) {
            for (int slot : members) visit(slot);
        }
        return;
    }
    for (int x = range.x0; x <= range.x1; ++x) {
        for (int y = range.y0; y <= range.y1; ++y) {
            int cell = Find(Key(x, y));
            if (cell < 0) continue;
            for (int slot : cells_[static_cast<std::size_t>(cell)]) visit(slot);
        }
    }
}

}  // namespace dw
