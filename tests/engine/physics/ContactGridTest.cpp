/*
 * Checks a grid that files item numbers under ranges of cells and lists them again cell by cell.
 * The first test fixes how points and boxes map to cells. The other two insert and remove items at
 * seeded random places and compare the lookups with a record kept beside the grid. An item is
 * removed with the same range it was inserted with, so the caller has to remember that range.
 */
#include "engine/physics/ContactGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "engine/random/Random.h"

namespace engine {
namespace {

using Key = std::tuple<int, int, int>;

// Sorted because the grid's visiting order is not part of what the tests compare. A cell without
// items gives an empty list.
std::vector<uint32_t> ItemsIn(const ContactGrid& grid, const ContactGrid::Cell& cell) {
    std::vector<uint32_t> items;
    grid.ForEachItem(cell, [&](uint32_t item) { items.push_back(item); });
    std::sort(items.begin(), items.end());
    return items;
}

TEST(ContactGridTest, CellsOfPointsAndBounds) {
    const ContactGrid grid(4.0f);
    struct Case {
        Vec3 point;
        ContactGrid::Cell cell;
    };
    // Cells come from rounding down, not toward zero: with cells of 4, -0.01 and -4 both fall in
    // cell -1, and -4.01 in cell -2. Coordinates far outside are held at -2^20 and 2^20 - 1, so
    // 1e30 still gives a usable cell number.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{3.99f, 4, -0.01f}, {0, 1, -1}},
        {{-4, -4.01f, 8}, {-1, -2, 2}},
        {{1e30f, -1e30f, 0}, {(1 << 20) - 1, -(1 << 20), 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.CellOf(c.point), c.cell)
            << c.point.x << " " << c.point.y << " " << c.point.z;
    }
    // Both ends of a range are included: x from -1 to 4 covers cells -1, 0 and 1, z from 0 to 11
    // covers 0, 1 and 2, which makes 3 * 1 * 3 = 9. A default range is empty.
    const ContactGrid::CellRange range = grid.RangeOf(Aabb{{-1, 0, 0}, {4, 0.5f, 11}});
    EXPECT_EQ(range, (ContactGrid::CellRange{{-1, 0, 0}, {1, 0, 2}}));
    EXPECT_EQ(range.CellCount(), 9);
    EXPECT_EQ(ContactGrid::CellRange{}.CellCount(), 0);
}

// Enough items in enough cells to make the table grow and to exercise removal
// from the middle of probe runs, checked against a plain map after every round.
TEST(ContactGridTest, InsertAndRemoveMatchAReference) {
    ContactGrid grid(1.0f);
    Random::Seed(3);
    std::map<Key, std::vector<uint32_t>> reference;
    struct Filed {
        uint32_t item;
        ContactGrid::CellRange range;
    };
    std::vector<Filed> filed;
    const auto apply = [&](const Filed& f, bool insert) {
        for (int z = f.range.min.z; z <= f.range.max.z; ++z) {
            for (int y = f.range.min.y; y <= f.range.max.y; ++y) {
                for (int x = f.range.min.x; x <= f.range.max.x; ++x) {
                    auto& items = reference[{x, y, z}];
                    if (insert) {
                        items.push_back(f.item);
                    } else {
                        // The item must be in the list, since erasing at end() is undefined. A
                        // list that runs empty stays in the map, so later rounds also check that
                        // its cell reports nothing.
                        items.erase(std::find(items.begin(), items.end(), f.item));
                    }
                }
            }
        }
        if (insert) {
            grid.Insert(f.item, f.range);
        } else {
            grid.Remove(f.item, f.range);
        }
    };
    uint32_t next = 0;
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 400; ++i) {
            const ContactGrid::Cell min{Random::Range(-40, 40), Random::Range(-3, 3),
                                        Random::Range(-40, 40)};
            const ContactGrid::Cell max{min.x + Random::Range(0, 3), min.y + Random::Range(0, 2),
                                        min.z + Random::Range(0, 3)};
            filed.push_back({next++, {min, max}});
            apply(filed.back(), true);
        }
        for (size_t i = 0; i < filed.size();) {
            if (Random::Range(0, 2) == 0) {
                apply(filed[i], false);
                // The last entry fills the gap and i stays put, so the entry just moved in gets
                // its own draw.
                filed[i] = filed.back();
                filed.pop_back();
            } else {
                ++i;
            }
        }
        size_t occupied = 0;
        for (auto& [key, items] : reference) {
            std::sort(items.begin(), items.end());
            const auto [x, y, z] = key;
            ASSERT_EQ(ItemsIn(grid, {x, y, z}), items) << "round " << round;
            // Only cells that still hold an item count; the emptied lists in the map add nothing.
            occupied += items.empty() ? 0 : 1;
        }
        EXPECT_EQ(grid.OccupiedCells(), occupied) << "round " << round;
    }
    for (const Filed& f : filed) apply(f, false);
    EXPECT_EQ(grid.OccupiedCells(), 0u);
}

// A table filled close to its limit has long probe runs, some wrapping past its
// end; removing cells one by one must leave every other cell findable.
TEST(ContactGridTest, RemovingFromCrowdedTableKeepsOtherCellsFindable) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Random::Seed(seed);
        ContactGrid grid(1.0f);
        std::vector<ContactGrid::Cell> cells;
        while (cells.size() < 120) {
            const ContactGrid::Cell cell{Random::Range(-500, 500), Random::Range(-500, 500), 0};
            // Duplicates are drawn again, so a cell holds exactly one item and the item's number
            // is its index in cells.
            if (std::find(cells.begin(), cells.end(), cell) != cells.end())
                continue;
            grid.Insert(static_cast<uint32_t>(cells.size()), {cell, cell});
            cells.push_back(cell);
        }
        std::vector<uint32_t> left(cells.size());
        for (uint32_t i = 0; i < left.size(); ++i) left[i] = i;
        while (!left.empty()) {
            // The pick is used as an index, so this relies on the upper bound of Range being
            // excluded.
            const size_t pick =
                static_cast<size_t>(Random::Range(0, static_cast<int>(left.size())));
            grid.Remove(left[pick], {cells[left[pick]], cells[left[pick]]});
            left[pick] = left.back();
            left.pop_back();
            // Checking after each single removal catches the step that breaks a probe run, not
            // just a wrong end state. That is 119 + 118 + ... + 0 = 7140 lookups per seed.
            for (const uint32_t item : left) {
                ASSERT_EQ(ItemsIn(grid, cells[item]), std::vector<uint32_t>{item})
                    << "seed " << seed;
            }
        }
        EXPECT_EQ(grid.OccupiedCells(), 0u);
    }
}

}  // namespace
}  // namespace engine
