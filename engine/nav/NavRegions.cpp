#include "engine/nav/NavRegions.h"

#include <algorithm>
#include <cassert>

#include "engine/nav/NavCells.h"

namespace engine {

void NavRegions::Resize(int cellCount) {
    labels_.assign(static_cast<size_t>(cellCount), 0);
    pending_.assign(static_cast<size_t>(cellCount), 0);
}

void NavRegions::Label(const NavCells& cells) {
    assert(labels_.size() == static_cast<size_t>(cells.CellCount()) &&
           "NavRegions::Label needs Resize to the layer's cell count first");
    std::fill(labels_.begin(), labels_.end(), 0);
    int32_t regions = 0;
    for (int index = 0; index < cells.CellCount(); ++index) {
        if (labels_[static_cast<size_t>(index)] == 0 && cells.WalkableIndex(index))
            Flood(cells, index, ++regions);
    }
}

void NavRegions::Flood(const NavCells& cells, int seed, int32_t region) {
    // Each cell is pushed once, when it is labelled, so the stack never holds
    // more than the layer's cells.
    int size = 0;
    const auto take = [&](int index) {
        int32_t& label = labels_[static_cast<size_t>(index)];
        if (label != 0 || !cells.WalkableIndex(index))
            return;
        label = region;
        pending_[static_cast<size_t>(size++)] = index;
    };
    take(seed);
    const int width = cells.Width();
    while (size > 0) {
        const int index = pending_[static_cast<size_t>(--size)];
        const NavCells::Coord at = cells.CoordOf(index);
        if (at.x > 0)
            take(index - 1);
        if (at.x < width - 1)
            take(index + 1);
        if (at.z > 0)
            take(index - width);
        if (at.z < cells.Depth() - 1)
            take(index + width);
    }
}

}  // namespace engine
