/*
 * Appends each impulse to a list, repeats included, and counts by scanning it, so three plays of
 * one impulse count as 3.
 */
#include "engine/services/RecordingHapticsBackend.h"

#include <algorithm>

namespace engine {

void RecordingHapticsBackend::Play(HapticImpulse impulse) {
    impulses_.push_back(impulse);
}

std::size_t RecordingHapticsBackend::Count(HapticImpulse impulse) const {
    return static_cast<std::size_t>(std::count(impulses_.begin(), impulses_.end(), impulse));
}

}  // namespace engine
