#include "engine/nav/NavRegions.h"

#include <algorithm>
#include <cassert>

#include "engine/nav/NavCells.h"

namespace engine {

void NavRegions::Resize(int cellCount) {
    labels_.assign(static_cast<size_t>(cellCount), 0);
    pending_.assign(static_cast<size_t>(cellCount), 0);
    // Label 0 is no region; a full labelling uses at most one label per cell.
    parents_.assign(static_cast<size_t>(cellCount) + 1, 0);
    labelCount_ = 0;
}

void NavRegions::Label(const NavCells& cells) {
    assert(labels_.size() == static_cast<size_t>(cells.CellCount()) &&
           "NavRegions::Label needs Resize to the layer's cell count first");
    std::fill(labels_.begin(), labels_.end(), 0);
    labelCount_ = 0;
    maySplit_ = false;
    for (int index = 0; index < cells.CellCount(); ++index) {
        if (labels_[static_cast<size_t>(index)] == 0 && cells.WalkableIndex(index)) {
            ++labelCount_;
            parents_[static_cast<size_t>(labelCount_)] = labelCount_;
            Flood(cells, index, labelCount_);
        }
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

bool NavRegions::Join(const NavCells& cells, std::span<const int32_t> freed) {
    for (const int32_t index : freed) {
        if (!JoinCell(cells, index))
            return false;
    }
    return true;
}

bool NavRegions::JoinCell(const NavCells& cells, int index) {
    int32_t& label = labels_[static_cast<size_t>(index)];
    if (label == 0) {
        if (static_cast<size_t>(labelCount_) + 1 >= parents_.size())
            return false;
        label = ++labelCount_;
        parents_[static_cast<size_t>(label)] = label;
    }
    const NavCells::Coord at = cells.CoordOf(index);
    // A union hangs the larger root under the smaller, so a region's root is its smallest
    // label: the root of this cell's region is followed through the unions below rather than
    // looked up again for each neighbour.
    int32_t root = Root(label);
    const auto meet = [&](int x, int z) {
        if (!cells.Walkable(x, z))
            return;
        int32_t& other = labels_[static_cast<size_t>(cells.Index(x, z))];
        if (other == 0) {
            other = label;  // freed by the same stamp, not reached yet
            return;
        }
        const int32_t otherRoot = Root(other);
        if (otherRoot == root)
            return;
        parents_[static_cast<size_t>(std::max(root, otherRoot))] = std::min(root, otherRoot);
        root = std::min(root, otherRoot);
    };
    meet(at.x - 1, at.z);
    meet(at.x + 1, at.z);
    meet(at.x, at.z - 1);
    meet(at.x, at.z + 1);
    return true;
}

int32_t NavRegions::Root(int32_t label) const {
    // Path halving keeps the chains short without a second pass.
    while (parents_[static_cast<size_t>(label)] != label) {
        int32_t& parent = parents_[static_cast<size_t>(label)];
        parent = parents_[static_cast<size_t>(parent)];
        label = parent;
    }
    return label;
}

}  // namespace engine
