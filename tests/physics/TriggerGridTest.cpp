/*
 * Tests a grid that finds nearby slots by the cells their boxes cover. A box is first turned into
 * a Range of cells, and a slot is stored, moved and removed by that range. The caller keeps the
 * range and hands the old one back, as the tests do here. Searches report a slot once per shared
 * cell, while oversized ranges are handled apart from the cells.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "engine/physics/TriggerGrid.hpp"

namespace dw::test {
namespace {

b2AABB Box(float x0, float y0, float x1, float y1) {
    b2AABB b;
    b.lowerBound.Set(x0, y0);
    b.upperBound.Set(x1, y1);
    return b;
}

std::multiset<int> Near(const TriggerGrid& grid, const TriggerGrid::Range& r) {
    // A multiset keeps repeats, so the tests see how often a slot is reported as well as whether
    // it is.
    std::multiset<int> found;
    grid.ForEachNear(r, [&](int slot) { found.insert(slot); });
    return found;
}

TEST(TriggerGridTest, ListsASlotInEveryCellItsBoxTouchesAndNowhereElse) {
    TriggerGrid grid;
    TriggerGrid::Range wide = TriggerGrid::RangeOf(Box(-1, -1, 5, 1));  // cells x -1..1, y -1..0
    grid.Insert(7, wide);
    EXPECT_EQ(Near(grid, TriggerGrid::RangeOf(Box(4.5f, 0.5f, 4.6f, 0.6f))), std::multiset<int>{7});
    EXPECT_EQ(Near(grid, TriggerGrid::RangeOf(Box(9, 0, 9.5f, 1))), std::multiset<int>{});
    // Three columns by two rows.
    EXPECT_EQ(Near(grid, wide).size(), 6u);  // once for each of its cells
    // The old range tells the grid which cells to clear; the next two checks look at the old place
    // and the new one.
    grid.Move(7, wide, TriggerGrid::RangeOf(Box(8.5f, 0, 9, 1)));
    EXPECT_EQ(Near(grid, TriggerGrid::RangeOf(Box(-1, -1, 0, 0))), std::multiset<int>{});
    EXPECT_EQ(Near(grid, TriggerGrid::RangeOf(Box(9, 0, 9.5f, 1))), std::multiset<int>{7});
}

TEST(TriggerGridTest, AHugeBoxIsFoundFromEverywhereAndAHugeSearchFindsEverything) {
    TriggerGrid grid;
    TriggerGrid::Range ground = TriggerGrid::RangeOf(Box(-5000, -1, 5000, 0));
    ASSERT_TRUE(ground.oversized);
    grid.Insert(1, ground);
    grid.Insert(2, TriggerGrid::RangeOf(Box(100, 100, 101, 101)));
    // The probe is 50 above the ground box, yet finds it: a result is a candidate, not proof that
    // the boxes touch.
    EXPECT_EQ(Near(grid, TriggerGrid::RangeOf(Box(-3000, 50, -2999, 51))), std::multiset<int>{1});
    EXPECT_EQ(Near(grid, ground), (std::multiset<int>{1, 2}));
    grid.Remove(1, ground);
    EXPECT_EQ(Near(grid, TriggerGrid::RangeOf(Box(-3000, 50, -2999, 51))), std::multiset<int>{});
}

// Many slots wandering over a small area, against a plain model of which
// cells each occupies: emptied cells leave the table and must not hide the
// cells stored after them.
TEST(TriggerGridTest, StaysTrueThroughManyMovesAndRemovals) {
    TriggerGrid grid;
    // A fixed seed repeats the same sequence on every run, so a failure can be reproduced.
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> place(-200, 200), size(0.1f, 9);
    std::map<int, TriggerGrid::Range> where;
    auto randomBox = [&] {
        float x = place(random), y = place(random);
        // Sides stay under about 9 units, because the model below counts cells and has no rule for
        // oversized ranges.
        return TriggerGrid::RangeOf(Box(x, y, x + size(random), y + size(random)));
    };
    for (int round = 0; round < 20000; ++round) {
        int slot = static_cast<int>(random() % 600);
        auto it = where.find(slot);
        if (it == where.end()) {
            where[slot] = randomBox();
            grid.Insert(slot, where[slot]);
        } else if (random() % 3 == 0) {
            // Comes before the erase, since the range passed here lives in the map entry.
            grid.Remove(slot, it->second);
            where.erase(it);
        } else {
            TriggerGrid::Range to = randomBox();
            // The model is updated after the move, which still needs the old range.
            grid.Move(slot, it->second, to);
            it->second = to;
        }
    }
    for (int probe = 0; probe < 500; ++probe) {
        TriggerGrid::Range r = randomBox();
        std::multiset<int> expected;
        for (const auto& [slot, range] : where) {
            // Walks the cells both ranges share and adds the slot once for each. Columns 0 to 2
            // and 1 to 3 share two, so with one common row the slot is expected twice.
            for (int x = std::max(r.x0, range.x0); x <= std::min(r.x1, range.x1); ++x) {
                for (int y = std::max(r.y0, range.y0); y <= std::min(r.y1, range.y1); ++y) expected.insert(slot);
            }
        }
        ASSERT_EQ(Near(grid, r), expected) << "probe " << probe;
    }
}

}  // namespace
}  // namespace dw::test
