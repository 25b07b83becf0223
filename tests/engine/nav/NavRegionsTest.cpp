#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "engine/nav/NavCells.h"
#include "engine/nav/NavFootprint.h"
#include "engine/nav/NavRegions.h"

namespace engine {
namespace {

constexpr int kSide = 48;
constexpr float kCell = 0.25f;
constexpr float kMargin = 0.3f;

// Whether `kept` groups the walkable cells exactly as `fresh` does: the roots of one map
// one to one onto the roots of the other.
bool SamePartition(const NavCells& cells, const NavRegions& kept, const NavRegions& fresh) {
    std::map<int32_t, int32_t> keptToFresh;
    std::map<int32_t, int32_t> freshToKept;
    for (int index = 0; index < cells.CellCount(); ++index) {
        if (!cells.WalkableIndex(index))
            continue;
        const int32_t a = kept.RegionOf(index);
        const int32_t b = fresh.RegionOf(index);
        if (keptToFresh.try_emplace(a, b).first->second != b ||
            freshToKept.try_emplace(b, a).first->second != a) {
            return false;
        }
    }
    return true;
}

// Lifting overlapping, turned boxes one at a time and joining only the cells each lift freed
// keeps the regions exactly those a full labelling finds.
TEST(NavRegionsTest, JoiningFreedCellsMatchesAFreshLabelling) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> place(0.0f, kSide * kCell);
    std::uniform_real_distribution<float> extent(0.1f, 1.5f);
    std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
    for (int round = 0; round < 20; ++round) {
        NavCells cells;
        cells.Configure(Vec2(0.0f), kSide, kSide, kCell);
        std::vector<NavFootprint> boxes;
        for (int i = 0; i < 40; ++i) {
            const float angle = turn(rng);
            boxes.push_back(NavFootprint::Rectangle(Vec2(place(rng), place(rng)),
                                                    Vec2(extent(rng), extent(rng)),
                                                    Vec2(std::cos(angle), std::sin(angle))));
            cells.Stamp(boxes.back(), kMargin, +1);
        }
        NavRegions kept;
        kept.Resize(cells.CellCount());
        kept.Label(cells);
        for (const NavFootprint& box : boxes) {
            if (cells.Stamp(box, kMargin, -1)) {
                ASSERT_TRUE(kept.Join(cells, cells.TurnedCells()));
            }
            NavRegions fresh;
            fresh.Resize(cells.CellCount());
            fresh.Label(cells);
            ASSERT_TRUE(SamePartition(cells, kept, fresh)) << "round " << round;
        }
    }
}

}  // namespace
}  // namespace engine
