#include "engine/physics/TriggerGrid.hpp"

#include <algorithm>
#include <cmath>

namespace dw {
namespace {

constexpr float kCellSize = 4;    // units; a few times the size of a typical trigger
constexpr int kMaxCells = 256;    // a box spanning more cells than this goes on the oversized list
constexpr float kFarthest = 1e6f; // units; boxes are clamped here so cell numbers stay in range

int CellOf(float v) { return static_cast<int>(std::floor(std::clamp(v, -kFarthest, kFarthest) / kCellSize)); }

// Where a key's probe starts in a table of this size (a power of two).
std::size_t Home(std::uint64_t key, std::size_t size) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (size - 1);
}

}  // namespace

TriggerGrid::Range TriggerGrid::RangeOf(const b2AABB& box) {
    Range r{CellOf(box.lowerBound.x), CellOf(box.lowerBound.y), CellOf(box.upperBound.x), CellOf(box.upperBound.y)};
    r.oversized = static_cast<long long>(r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) > kMaxCells;
    return r;
}

std::uint64_t TriggerGrid::Key(int x, int y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

int TriggerGrid::Find(std::uint64_t key) const {
    for (std::size_t i = Home(key, table_.size());; i = (i + 1) & (table_.size() - 1)) {
        const Entry& e = table_[i];
        if (e.cell < 0) return -1;
        if (e.key == key) return e.cell;
    }
}

std::vector<int>& TriggerGrid::Cell(std::uint64_t key) {
    if (int cell = Find(key); cell >= 0) return cells_[static_cast<std::size_t>(cell)];
    if ((cells_.size() + 1) * 2 > table_.size()) Grow();
    std::size_t i = Home(key, table_.size());
    while (table_[i].cell >= 0) i = (i + 1) & (table_.size() - 1);
    table_[i] = {key, static_cast<int>(cells_.size())};
    cells_.emplace_back();
    return cells_.back();
}

void TriggerGrid::Grow() {
    std::vector<Entry> old = std::move(table_);
    table_.assign(old.size() * 2, Entry{});
    for (const Entry& e : old) {
        if (e.cell < 0) continue;
        std::size_t i = Home(e.key, table_.size());
        while (table_[i].cell >= 0) i = (i + 1) & (table_.size() - 1);
        table_[i] = e;
    }
}

void TriggerGrid::Add(int slot, int x, int y) { Cell(Key(x, y)).push_back(slot); }

void TriggerGrid::Drop(int slot, int x, int y) {
    int cell = Find(Key(x, y));
    if (cell < 0) return;
    std::vector<int>& members = cells_[static_cast<std::size_t>(cell)];
    auto at = std::find(members.begin(), members.end(), slot);
    if (at == members.end()) return;
    *at = members.back();
    members.pop_back();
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
    auto inside = [](const Range& r, int x, int y) { return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1; };
    for (int x = from.x0; x <= from.x1; ++x) {
        for (int y = from.y0; y <= from.y1; ++y) {
            if (!inside(to, x, y)) Drop(slot, x, y);
        }
    }
    for (int x = to.x0; x <= to.x1; ++x) {
        for (int y = to.y0; y <= to.y1; ++y) {
            if (!inside(from, x, y)) Add(slot, x, y);
        }
    }
}

}  // namespace dw
