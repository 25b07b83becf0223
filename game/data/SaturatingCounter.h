#pragma once
// Adding to the 32-bit counters of the game and its records (bag counts, stars, levels, prices
// paid, grid contents, stock, upgrade levels) without wrapping: a sum past a counter's bounds
// stops at the bound. Every writer that adds to such a counter goes through Add, so none of them
// can overflow, whatever it adds and however long the game runs.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

class SaturatingCounter {
public:
    static constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();

    // value + delta held within least ... most (least <= most); exact for every delta.
    static constexpr std::int32_t Add(std::int32_t value, std::int64_t delta,
                                      std::int32_t least = 0, std::int32_t most = kMost) {
        // Wider than any two 32-bit values lie apart, and far from the 64-bit bounds.
        constexpr std::int64_t kSpan = std::int64_t{1} << 33;
        const std::int64_t sum = value + std::clamp(delta, -kSpan, kSpan);
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, least, most));
    }
};

}  // namespace game
