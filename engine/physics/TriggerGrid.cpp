/*
 * Maps collider boxes to grid cells and keeps, for each occupied cell, a linked list of the slots
 * in it. RangeOf turns a box into a cell range, Insert and Remove apply it cell by cell through
 * Add and Drop, and Move edits only the difference. The caller must pass Remove and Move the same
 * range the slot was last listed under, or stale nodes stay behind.
 */
#include "engine/physics/TriggerGrid.hpp"

#include <algorithm>
#include <cmath>

namespace dw {
namespace {

constexpr float kCellSize = 4;    // units; a few times the size of a typical trigger
constexpr int kMaxCells = 256;    // a box spanning more cells than this goes on the oversized list
constexpr float kFarthest = 1e6f; // units; boxes are clamped here so cell numbers stay in range

// Rounds down rather than toward zero, so cells keep one size across the origin: -1 falls in cell
// -1 and 1 in cell 0, where truncation would put both in cell 0.
int CellOf(float v) { return static_cast<int>(std::floor(std::clamp(v, -kFarthest, kFarthest) / kCellSize)); }

bool Inside(const TriggerGrid::Range& r, int x, int y) { return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1; }

}  // namespace

TriggerGrid::Range TriggerGrid::RangeOf(const b2AABB& box) {
    Range r{CellOf(box.lowerBound.x), CellOf(box.lowerBound.y), CellOf(box.upperBound.x), CellOf(box.upperBound.y)};
    // The product is taken in 64 bits because a clamped box can span about 500,000 cells on each
    // axis. A 16 by 16 range (256 cells) still goes in the grid; 17 by 16 (272) is oversized.
    r.oversized = static_cast<long long>(r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) > kMaxCells;
    return r;
}

std::uint64_t TriggerGrid::Key(int x, int y) {
    // Going through 32 unsigned bits keeps a negative y from sign-extending over the half that
    // holds x.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

std::size_t TriggerGrid::Home(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (table_.size() - 1);
}

// Ends only at a match or an unused entry, so the table must never be full; Add keeps it at most
// half full.
int TriggerGrid::Find(std::uint64_t key) const {
    for (std::size_t i = Home(key);; i = Next(i)) {
        const Entry& e = table_[i];
        if (e.head < 0) return -1;
        if (e.key == key) return static_cast<int>(i);
    }
}

void TriggerGrid::Add(int slot, int x, int y) {
    const std::uint64_t key = Key(x, y);
    int entry = Find(key);
    if (entry < 0) {
        // With 1024 entries the 513th cell triggers growth. The home index is computed afterwards
        // because it depends on the table size.
        if ((used_ + 1) * 2 > table_.size()) Grow();
        std::size_t i = Home(key);
        while (table_[i].head >= 0) i = Next(i);
        table_[i].key = key;
        entry = static_cast<int>(i);
        ++used_;
    }
    int node;
    if (freeNode_ >= 0) {
        node = freeNode_;
        freeNode_ = nodes_[static_cast<std::size_t>(node)].next;
    } else {
        node = static_cast<int>(nodes_.size());
        nodes_.push_back({});
    }
    Entry& e = table_[static_cast<std::size_t>(entry)];
    nodes_[static_cast<std::size_t>(node)] = {slot, e.head};
    e.head = node;
}

void TriggerGrid::Drop(int slot, int x, int y) {
    int entry = Find(Key(x, y));
    if (entry < 0) return;
    // link points at whichever index leads to the current node, the head or a previous node's
    // next, so unlinking the first node needs no special case.
    int* link = &table_[static_cast<std::size_t>(entry)].head;
    while (*link >= 0 && nodes_[static_cast<std::size_t>(*link)].slot != slot) link = &nodes_[static_cast<std::size_t>(*link)].next;
    if (*link < 0) return;
    int node = *link;
    *link = nodes_[static_cast<std::size_t>(node)].next;
    nodes_[static_cast<std::size_t>(node)].next = freeNode_;
    freeNode_ = node;
    if (table_[static_cast<std::size_t>(entry)].head < 0) Erase(static_cast<std::size_t>(entry));
}

void TriggerGrid::Erase(std::size_t hole) {
    // Backward-shift deletion: pull later entries of the same probe run into the hole.
    --used_;
    table_[hole].head = -1;
    for (std::size_t i = Next(hole); table_[i].head >= 0; i = Next(i)) {
        // With the hole at 5 and an entry at 7, a home of 5 lets it move back, but a home of 6
        // does not: a search starting at 6 would never look at 5.
        std::size_t home = Home(table_[i].key);
        // The entry may fill the hole unless its home lies after the hole, up to it (cyclically).
        bool movable = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
        if (!movable) continue;
        table_[hole] = table_[i];
        table_[i].head = -1;
        hole = i;
    }
}

void TriggerGrid::Grow() {
    std::vector<Entry> old = std::move(table_);
    table_.assign(old.size() * 2, Entry{});
    for (const Entry& e : old) {
        if (e.head < 0) continue;
        // Entries are placed anew because the larger mask changes their homes; node lists stay as
        // they are, since only head indices are copied.
        std::size_t i = Home(e.key);
        while (table_[i].head >= 0) i = Next(i);
        table_[i] = e;
    }
}

void TriggerGrid::Insert(int slot, const Range& range) {
    if (range.oversized) {
        oversized_.push_back(slot);
        return;
    }
    for (int x = range.x0; x <= range.x1; ++x) {
        for (int y = range.y0; y <= range.y1; ++y) Add(slot, x, y);
    }
}

void TriggerGrid::Remove(int slot, const Range& range) {
    if (range.oversized) {
        std::erase(oversized_, slot);
        return;
    }
    for (int x = range.x0; x <= range.x1; ++x) {
        for (int y = range.y0; y <= range.y1; ++y) Drop(slot, x, y);
    }
}

void TriggerGrid::Move(int slot, const Range& from, const Range& to) {
    if (from == to) return;
    if (from.oversized || to.oversized) {
        Remove(slot, from);
        Insert(slot, to);
        return;
    }
    // Only the cells that differ change.
    for (int x = from.x0; x <= from.x1; ++x) {
        for (int y = from.y0; y <= from.y1; ++y) {
            if (!Inside(to, x, y)) Drop(slot, x, y);
        }
    }
    for (int x = to.x0; x <= to.x1; ++x) {
        for (int y = to.y0; y <= to.y1; ++y) {
            if (!Inside(from, x, y)) Add(slot, x, y);
        }
    }
}

}  // namespace dw
