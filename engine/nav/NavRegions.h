#pragma once
// Which walkable cells can reach each other: every walkable cell carries a
// region label, and cells whose labels lead to the same root region are taken
// for connected. A path search only ever moves between cells that share a side
// or diagonally past two free side cells, so the regions are the side-connected
// groups of walkable cells, and a target whose region differs from the start's
// is known to be unreachable without a search.
//
// Kept up to date at the cost of what changed: cells a stamp frees join the
// regions of their walkable neighbours (union-find over the labels, so two
// regions a lifted carver opens between become one). Cells a stamp blocks keep
// their labels and only mark the regions as possibly split: a region they cut
// in two still reads as one until a search that does not arrive has the layer
// labelled again. So "different regions" is always exact, and "same region"
// is exact unless MaySplit(). Labelling is a flood fill with a stack sized at
// Resize; nothing here allocates after it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class NavCells;

class NavRegions {
public:
    // Sizes the labels for a layer of `cellCount` cells (allocates).
    void Resize(int cellCount);
    // Labels every walkable cell of `cells`, which must have the size of Resize.
    void Label(const NavCells& cells);
    // Joins the cells at `freed`, just freed, to the regions of their walkable neighbours, in
    // that order. False when the labels ran out: label the layer again.
    bool Join(const NavCells& cells, std::span<const int32_t> freed);
    // Cells were blocked since the last labelling: a region may be cut in two.
    void NoteBlocked() { maySplit_ = true; }
    bool MaySplit() const { return maySplit_; }
    // The root region of the walkable cell at `index`.
    int32_t RegionOf(int index) const { return Root(labels_[static_cast<size_t>(index)]); }

private:
    void Flood(const NavCells& cells, int seed, int32_t region);
    bool JoinCell(const NavCells& cells, int index);
    int32_t Root(int32_t label) const;

    std::vector<int32_t> labels_;           // per cell; 0 for a cell never labelled
    mutable std::vector<int32_t> parents_;  // per label; a root is its own parent
    std::vector<int32_t> pending_;          // cells labelled but not yet spread from
    int32_t labelCount_ = 0;
    bool maySplit_ = false;
};

}  // namespace engine
