#pragma once
#include <box2d/b2_collision.h>

#include <cstdint>
#include <unordered_map>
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
    static std::uint64_t Key(int x, int y);
    void Add(int slot, int x, int y);
    void Drop(int slot, int x, int y);

    std::unordered_map<std::uint64_t, std::vector<int>> cells_;
    std::vector<int> oversized_;
};

template <class Visit>
void TriggerGrid::ForEachNear(const Range& range, Visit&& visit) const {
    for (int slot : oversized_) visit(slot);
    if (range.oversized) {
        for (const auto& [key, members] : cells_) {
            for (int slot : members) visit(slot);
        }
        return;
    }
    for (int x = range.x0; x <= range.x1; ++x) {
        for (int y = range.y0; y <= range.y1; ++y) {
            auto it = cells_.find(Key(x, y));
            if (it == cells_.end()) continue;
            for (int slot : it->second) visit(slot);
        }
    }
}

}  // namespace dw
