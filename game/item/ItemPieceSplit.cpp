/*
 * Divides once at construction, so SizeOf only compares an index: 10 items over 4 pieces give full
 * 2 and extra 2.
 */
#include "game/item/ItemPieceSplit.h"

#include <algorithm>

namespace game {

ItemPieceSplit::ItemPieceSplit(std::int32_t itemCount, std::int32_t maxPieces)
    : pieces(std::min(maxPieces, itemCount)) {
    if (pieces <= 0)
        return;
    full = itemCount / pieces;
    extra = itemCount % pieces;
}

}  // namespace game
