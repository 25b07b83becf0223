#pragma once
// How a sum of items is cut into flying pieces: at most maxPieces pieces, as even as integers
// allow, the larger ones first. 10 items in at most 3 pieces go as 4, 3, 3; 2 in at most 3 as
// 1, 1; a count or a maximum of 0 or less gives no piece.
#include <cstdint>

namespace game {

class ItemPieceSplit {
public:
    ItemPieceSplit(std::int32_t itemCount, std::int32_t maxPieces);

    // Number of pieces; 0 or less means none.
    std::int32_t Pieces() const { return pieces; }
    // Items carried by piece index (0 <= index < Pieces()).
    std::int32_t SizeOf(std::int32_t index) const { return full + (index < extra ? 1 : 0); }

private:
    std::int32_t pieces;
    std::int32_t full = 0;
    std::int32_t extra = 0;
};

}  // namespace game
