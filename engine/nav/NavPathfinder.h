#pragma once
// Path search on the walkability cells: A* over the 8 neighbours of a cell,
// with the octile distance as the estimate and no diagonal step past a blocked
// cell, then the cell chain is pulled taut into corners by line of sight.
//
// The node pool and the open list are sized once (Resize, at a grid rebuild)
// and reused: a search stamps the nodes it touches with its own number instead
// of clearing the pool, so a query allocates nothing. A target that is blocked
// or lies in another region than the start is known unreachable before any
// search: the path then leads to the nearest point of the start's region, found
// by a ring search around the target (of equally near points, the one nearest
// the start), and the status says partial. A search that does not arrive while
// the regions may still join what a block has cut apart since has them
// labelled again, and the path is then made as above. A search
// that runs out of its node cap also ends partial, at the opened cell nearest
// to the target.
#include <cstdint>
#include <vector>

#include "engine/math/Types.h"
#include "engine/nav/NavCells.h"
#include "engine/nav/NavOpenHeap.h"
#include "engine/nav/NavRegions.h"
#include "engine/nav/NavStatus.h"

namespace engine {

class NavPathfinder {
public:
    // Sizes the pool for a layer of `cellCount` cells (allocates). A search opens
    // at most `maxNodes` cells; 0 or more than the cell count means all of them.
    void Resize(int cellCount, int maxNodes);
    int MaxNodes() const { return maxNodes_; }

    // Writes the corners from `start` to `end` (or to the nearest reachable
    // point) into `corners`, at height `height`; `count` is how many were
    // written. The first corner is `start`. `start` must be on a walkable cell.
    // `regions` must be labelled from `cells` or kept up to date with them since; a search
    // that does not arrive while they may be split labels them again.
    NavStatus FindPath(const NavCells& cells, NavRegions& regions, Vec2 start, Vec2 end,
                       float height, Vec3* corners, int maxCorners, int& count);

private:
    struct Node {
        float cost = 0.0f;  // from the start, in cells
        int32_t parent = -1;
        uint32_t search = 0;  // the search that last touched the node
        bool closed = false;
    };
    struct SearchResult {
        int last = -1;  // the goal cell, or the reached cell nearest to the target
        bool reachedGoal = false;
        bool outOfNodes = false;
    };

    // True when `target` can be reached from the start; else moves `target` to
    // the point of the start's region nearest to it.
    static bool Reachable(const NavCells& cells, const NavRegions& regions, Vec2 start,
                          Vec2& target);
    SearchResult Search(const NavCells& cells, int startIndex, Vec2 end);
    void BeginSearch();
    // Opens a node not yet touched by this search; false when the pool is spent.
    bool Open(int index, int parent, float cost, float estimate);
    // The opened cell nearest to `end`: where a path that cannot arrive ends.
    int NearestOpened(const NavCells& cells, Vec2 end) const;
    int CollectChain(int last);
    int PullTaut(const NavCells& cells, Vec2 start, Vec2 finish, int chainLength, float height,
                 Vec3* corners, int maxCorners, bool& truncated) const;

    std::vector<Node> nodes_;
    std::vector<int32_t> chain_;   // cell indices from the start to the last cell
    std::vector<int32_t> opened_;  // cells opened by this search, in order
    NavOpenHeap open_;
    NavCells::Coord goal_;
    uint32_t search_ = 0;
    int maxNodes_ = 0;
    int openedCount_ = 0;
};

}  // namespace engine
