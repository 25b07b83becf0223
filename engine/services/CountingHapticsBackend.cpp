/*
 * Keeps a tally per impulse kind, with the enum value as the array index; Total adds the tallies
 * up on each call.
 */
#include "engine/services/CountingHapticsBackend.h"

#include <numeric>

namespace engine {

void CountingHapticsBackend::Play(HapticImpulse impulse) {
    ++counts_[static_cast<std::size_t>(impulse)];
}

std::size_t CountingHapticsBackend::Count(HapticImpulse impulse) const {
    return counts_[static_cast<std::size_t>(impulse)];
}

std::size_t CountingHapticsBackend::Total() const {
    return std::accumulate(counts_.begin(), counts_.end(), std::size_t{0});
}

}  // namespace engine
