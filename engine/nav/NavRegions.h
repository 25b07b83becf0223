#pragma once
// Which walkable cells can reach each other: every walkable cell carries the
// number of its region, blocked cells carry 0. A path search only ever moves
// between cells that share a side or diagonally past two free side cells, so
// the regions are the side-connected groups of walkable cells, and a target in
// another region than the start is known to be unreachable without a search.
//
// Labelling is a flood fill over the whole layer with a stack sized at Resize,
// so it allocates nothing; the grid runs it again after any stamp that turned
// a cell blocked or free, before the next search.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class NavCells;

class NavRegions {
public:
    // Sizes the labels for a layer of `cellCount` cells (allocates).
    void Resize(int cellCount);
    // Labels every walkable cell of `cells`, which must have the size of Resize.
    void Label(const NavCells& cells);
    // The region of the cell at `index`: 0 when it is blocked, else 1 or more.
    int32_t RegionOf(int index) const { return labels_[static_cast<size_t>(index)]; }

private:
    void Flood(const NavCells& cells, int seed, int32_t region);

    std::vector<int32_t> labels_;
    std::vector<int32_t> pending_;  // cells labelled but not yet spread from
};

}  // namespace engine
